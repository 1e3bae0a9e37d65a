#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff exactly one stays on: turning the only
// one off is refused, and a group with none on turns its first toggle on when it becomes live.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void allowSwitchOff(bool value) { m_allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or nullptr.
    Toggle* GetFirstActiveToggle() const;
    // Turns every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every toggle but `toggle` off. Toggles call this when they turn on.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Turns the first toggle on when none is and switching off is not allowed; keeps only the first
    // of several that are on.
    void EnsureValidState();

    // Toggles register themselves when their group is set.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    void ReadFields(const TemplateFields& fields) override;

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Toggle*> LiveToggles() const;
    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace engine
