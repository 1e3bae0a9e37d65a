#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off Selectable. A left click flips isOn; the check graphic is enabled while on.
// - onValueChanged runs after the value (and the group's other toggles) changed, only on a real change.
// - In a group that does not allow switching off, turning the only toggle that is on off is refused.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool isOn() const { return m_isOn; }
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void group(ToggleGroup* value);
    // The check mark (or any graphic) shown while on.
    Graphic* graphic() const;
    void graphic(Graphic* value);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

    void ReadFields(const TemplateFields& fields) override;
    void OnTemplateReady() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

} // namespace engine
