#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace game {

// The button of a badge: a marker (go_new) with the new-item count, which follows the button's look
// as it rises (forged layer) and falls (resting look).
class UIPopupItem : public UIButtonChoose {
public:
    static constexpr int kShownLimit = 100; // counts from here on read "99+"

    engine::Ref<engine::SceneObject> go_new;
    engine::Ref<engine::Text> text;

    void Init() override;
    void PointerEnter() override;
    void PointerExit() override;
    // Shows (with the count num) or hides the marker. A badge without a count text still shows it.
    void Show(bool state, int num);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    // Moves the marker under the last child of `look`, at local z 0.
    void MoveMarkerTo(engine::SceneObject& look);
};

} // namespace game
