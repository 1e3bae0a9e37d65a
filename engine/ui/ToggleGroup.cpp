/*
 * Enforces the one-on rule over a list of toggle references kept in registration order. Queries
 * and EnsureValidState look at live toggles, while the two loops that switch toggles off also
 * reach inactive ones. Those loops write each value directly and run callbacks as they go, so they
 * walk a copy of the list and check each entry again.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::LiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : m_toggles)
        if (Toggle* t = ref.Get(); t && t->isActiveAndEnabled() && t->group() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : LiveToggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : LiveToggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A second registration keeps the existing entry and its place, and that order decides which
    // toggle counts as the first.
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops references whose toggle is gone, so dead entries do not pile up.
    std::erase_if(m_toggles, [&toggle](const Ref<Toggle>& r) { return r.Get() == &toggle || !r.Get(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    const std::vector<Ref<Toggle>> toggles = m_toggles; // callbacks may regroup toggles
    for (const Ref<Toggle>& ref : toggles) {
        Toggle* t = ref.Get();
        // An earlier callback may have destroyed a toggle, switched it off or moved it to another
        // group, and the copy still lists it.
        if (!t || t == &toggle || !t->m_isOn || t->group() != this) continue;
        t->m_isOn = false; // set directly: the group rule must not turn it back on
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const Ref<Toggle>& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || !t->m_isOn || t->group() != this) continue;
        t->m_isOn = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> live = LiveToggles();
    if (!m_allowSwitchOff && !AnyTogglesOn() && !live.empty()) {
        // Goes through Set, so the graphic and the callback follow as they do for a click.
        live.front()->isOn(true);
        return;
    }
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first);
}

void ToggleGroup::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    allowSwitchOff(f.Bool("allowSwitchOff", m_allowSwitchOff));
}

} // namespace engine
