/*
 * Fills the event slots of a day's column from its calendar record and its saved event states, and
 * stamps single slots as they are completed. The record names the events, the save decides whether
 * and how each is shown, and the slot's card draws the result.
 */
#include "story/calendar/UICalendarBoard.h"

#include "engine/assets/TemplateFields.h"
#include "framework/data/DataManager.h"
#include "story/calendar/CalendarManager.h"

namespace game {

UICalendarEvent* UICalendarBoardItem::Event(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= events.size()) return nullptr;
    return events[static_cast<size_t>(slot)].Get();
}

void UICalendarBoardItem::InitCalendarBoardItemDetial(const data::Calendars* calendar,
                                                      const CalendarEventSaveData* eventData) {
    for (int slot = 0; slot <= 3; ++slot) {
        UICalendarEvent* card = Event(slot);
        if (!card) continue;
        // A missing day, or a slot beyond the day's list, gives id 0, which skips the table lookup
        // and leaves the slot cleared.
        const int id = calendar && slot < calendar->calendareventids_size() ? calendar->calendareventids(slot) : 0;
        const size_t i = static_cast<size_t>(slot);
        std::shared_ptr<data::CalendarsEvents> event =
            id != 0 ? DataManager<data::CalendarsEvents>::GetData(id) : nullptr;
        std::string text;
        int state = 0;
        if (event && eventData && eventData->isRegister[i]) {
            state = eventData->eventState[i];
            if (state == 1) text = event->checkedcontent();
            if (state == 2) text = event->datecontent();
        }
        // The text has to be set before the stamp, because LoadImage reads it back and drops the
        // completed stamp from a slot without text.
        card->SetContent(text);
        card->LoadImage(state == 1 || state == 2 ? state : 0);
    }
}

void UICalendarBoardItem::CompleteEvent(int stage, const std::string& content) {
    UICalendarEvent* card = Event(stage);
    if (!card) return;
    // Empty `content` keeps the text already shown, so a registered event can be stamped complete
    // without new wording.
    if (!content.empty()) card->SetContent(content);
    if (!card->Content().empty()) card->LoadImage(static_cast<int>(UICalendarEvent::CalendarEventState::Complete));
}

void UICalendarBoardItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.BindList("events", events);
}

UICalendarBoardItem* UICalendarBoard::Column(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= itemLists.size()) return nullptr;
    return itemLists[static_cast<size_t>(index)].Get();
}

void UICalendarBoard::ReadFields(const engine::TemplateFields& f) {
    f.BindList("itemLists", itemLists);
}

} // namespace game
