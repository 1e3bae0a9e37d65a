/*
 * Joins the hub button to the shared TVManager. Opening hands it the day's content, then enters
 * the day, and reads whether the television shows only after that, since entering can change it.
 * From then on switch events keep the light in step.
 */
#include "apps/tv/UITVPopup.h"

#include "apps/tv/TVManager.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "story/calendar/CalendarManager.h"

namespace game {

void UITVPopupItem::ReadFields(const engine::TemplateFields& f) {
    UIPopupItem::ReadFields(f);
    f.Bind("lightMask", lightMask);
}

UITVPopupItem* UITVPopup::Item() const {
    return dynamic_cast<UITVPopupItem*>(popupItem.Get());
}

void UITVPopup::ToggleLight() {
    if (UITVPopupItem* item = Item())
        if (engine::SceneObject* light = item->lightMask.Get()) light->SetActive(!light->activeSelf());
}

void UITVPopup::OpenTV() {
    TVManager& tv = TVManager::Instance();
    const CalendarManager* calendar = CalendarManager::HasInstance() ? &CalendarManager::Instance() : nullptr;
    const auto* day = calendar ? calendar->currentCalendar.get() : nullptr;
    if (day)
        tv.SetTVContent(day->tvdialogname(), day->tvdialognum(), day->tvchatname(), day->tvchatnum());
    else
        tv.SetTVContent("", 1, "", 0);
    tv.EnterDay(day ? day->id() : -1);
    UITVPopupItem* item = Item();
    if (item)
        if (engine::SceneObject* light = item->lightMask.Get()) light->SetActive(tv.showed);
    // OpenTV runs many times, and a second subscription would toggle the light twice per switch,
    // leaving it unchanged.
    if (!m_switch) m_switch = tv.onSwitch.Subscribe([this] { ToggleLight(); });
    if (item) item->action = [] { TVManager::Instance().ShowContent(); };
}

void UITVPopup::OnDestroy() {
    // The subscribed lambda holds this, so it must go before the popup does.
    if (m_switch && TVManager::HasInstance()) TVManager::Instance().onSwitch.Unsubscribe(m_switch);
    m_switch = 0;
    UIPopup::OnDestroy();
}

} // namespace game
