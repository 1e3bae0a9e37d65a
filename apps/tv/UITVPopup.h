#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace engine {
class SceneObject;
}

namespace game {

// The television's item: its light shows while the television is on.
class UITVPopupItem : public UIPopupItem {
public:
    engine::Ref<engine::SceneObject> lightMask;

    void ReadFields(const engine::TemplateFields& f) override;
};

// The hub's television button (no badge). OpenTV, run whenever the second floor shows, takes the
// day's content from the calendar, turns the television off on a new day (a restored one stays on),
// lights the button as the television stands, and binds the click to the television's switch. The
// light toggles with every switch, a click's or the guidance's.
class UITVPopup : public UIPopup {
public:
    void OpenTV();

protected:
    void OnDestroy() override;

private:
    UITVPopupItem* Item() const;
    void ToggleLight();

    engine::Event<>::Token m_switch = 0;
};

} // namespace game
