/*
 * Keeps an on/off value, the graphic that shows it and the group rule in step. Clicks and both
 * public setters meet in Set, which stores the value, lets a live group overrule it or switch its
 * other toggles off, and only then updates the graphic and runs the callback. Template loading
 * writes the value directly and joins the group afterwards.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(*this);
}

ToggleGroup* Toggle::group() const {
    return m_group.Get();
}
Graphic* Toggle::graphic() const {
    return m_graphic.Get();
}

void Toggle::graphic(Graphic* value) {
    m_graphic = Ref<Graphic>(value);
    ShowGraphic();
}

void Toggle::group(ToggleGroup* value) {
    if (value == m_group.Get()) return;
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(*this);
    m_group = Ref<ToggleGroup>(value);
    if (!value) return;
    value->RegisterToggle(*this);
    if (m_isOn && isActiveAndEnabled()) value->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool notify) {
    const bool old = m_isOn;
    m_isOn = value;
    ToggleGroup* g = m_group.Get();
    // The new value is already stored, so AnyTogglesOn counts this toggle as off. Turning off the
    // only one on finds none, m_isOn goes back to true, and the comparison with old ends the call
    // without a callback.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (m_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_isOn = true; // the last toggle on stays on
            g->NotifyToggleOn(*this, notify);
        }
    }
    if (m_isOn == old) return;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->enabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    isOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    // Set and group() skip the group while this toggle is inactive, so one turned on meanwhile
    // switches the others off here.
    if (ToggleGroup* g = m_group.Get(); g && m_isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
}

void Toggle::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    m_isOn = f.Bool("isOn", m_isOn);
    f.Bind("group", m_group);
    f.Bind("graphic", m_graphic);
}

void Toggle::OnTemplateReady() {
    Selectable::OnTemplateReady();
    // The group was bound as a bare reference; joining it properly registers this toggle with it.
    ToggleGroup* bound = m_group.Get();
    // Cleared first because group() returns early when given the group already held, which would
    // skip RegisterToggle.
    m_group = Ref<ToggleGroup>();
    group(bound);
}

} // namespace engine
