#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace engine {
class SceneObject;
}

namespace game {

// The bookshelf's badge button on the hub's first floor. Once enabled, a click opens the shelf when the
// module is shut down and closes it in any other state.
class UIBookShelfPopup : public UIPopup {
public:
    void OnEnable() override;

private:
    bool m_bound = false;
};

// The badge item of the bookshelf's button, with a look for "cannot be used now" (Unable).
// - SetUseable(false) shows Unable and hides the resting look; true does the reverse. The hub makes it
//   usable whenever it opens.
class UIBookShelfPopupItem : public UIPopupItem {
public:
    engine::Ref<engine::SceneObject> Unable;

    void SetUseable(bool canuse);
    // The button's picture goes back to its base one.
    void SetOri();

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
