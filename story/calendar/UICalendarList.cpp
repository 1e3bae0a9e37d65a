/*
 * Runs the calendar list screen: day columns with their date texts, a month title, and closing by
 * the shade button or the controller. Both ways of closing go through CalendarManager rather than
 * closing the screen directly. Opening and closing also adjust the viewer's sorting layer around
 * the base class's own work.
 */
#include "story/calendar/UICalendarList.h"

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"
#include "framework/util/Extensions.h"
#include "story/calendar/CalendarManager.h"

namespace game {
namespace {
constexpr int kRaisedLayerBelow = 50;
}

void UICalendarListItem::Init(const data::Calendars* cal) {
    UIItem::Init();
    // Only the pointer is kept, so the record must outlive its use through this item.
    canlendar = cal;
    const StringExtension::TimeParts date =
        cal ? StringExtension::SpliteTimeData(cal->date()) : StringExtension::TimeParts{};
    year = date.year;
    mounth = date.mounth;
    int month = 0, day = 0, week = 0;
    // The date is split twice, into texts for display and into numbers. Without a record the texts
    // are empty and the numbers 0, so a reused column keeps nothing of its former day.
    if (cal) StringExtension::SpliteTimeData(cal->date(), month, day, week);
    monthNum = month, dayNum = day, weekNum = week;
    if (engine::Text* t = dayText.Get()) t->text(date.day);
    if (engine::Text* t = weekText.Get()) t->text(date.week);
}

void UICalendarListItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("dayText", dayText);
    f.Bind("weekText", weekText);
}

UICalendarListItem* UICalendarList::Column(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= itemLists.size()) return nullptr;
    return itemLists[static_cast<size_t>(index)].Get();
}

void UICalendarList::SetMonth(const std::string& mounth) {
    if (engine::Text* t = mounthText.Get()) t->text(mounth);
}

void UICalendarList::Init() {
    UIBase::Init();
    // The handler is added to the button's list, so a second Init would make one click close the
    // module twice.
    if (engine::Button* button = shade.Get()) button->onClick += [] { CalendarManager::Instance().CloseModule(); };
}

void UICalendarList::Update() {
    // The `isactive` test keeps a closed list from reacting to the controller button.
    if (isactive && InputCenter::HasInstance() && InputCenter::Instance().ControllerAction2())
        CalendarManager::Instance().CloseModule();
}

void UICalendarList::OpenUIBase() {
    // Layers below 50 are raised on opening and those above 50 reset on closing; a viewer at
    // exactly 50 is left alone by both.
    if (UIViewer* viewer = uiViewer(); viewer && viewer->oriLayer < kRaisedLayerBelow) viewer->RaiseSortingOrder();
    UIBase::OpenUIBase();
}

void UICalendarList::CloseUIBase() {
    if (UIViewer* viewer = uiViewer(); viewer && viewer->oriLayer > kRaisedLayerBelow) viewer->ResetLayerOrder();
    UIBase::CloseUIBase();
}

void UICalendarList::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.BindList("itemLists", itemLists);
    f.Bind("yeahText", yeahText);
    f.Bind("mounthText", mounthText);
    f.Bind("shade", shade);
}

} // namespace game
