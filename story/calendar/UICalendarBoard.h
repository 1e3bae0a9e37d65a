#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/ui/UIItem.h"
#include "proto/DataRecords.pb.h"
#include "story/calendar/UICalendarEvent.h"

namespace game {

struct CalendarEventSaveData;

// One day's column of the board: four event slots.
// - InitCalendarBoardItemDetial shows each slot's event: a registered one its DateContent, a done one
//   its CheckedContent, with the stamp of its state. A slot without a registered event, and every slot
//   of an empty or missing day, is cleared (no text, no stamp), so a refill never leaves a day's text
//   in another day's column.
class UICalendarBoardItem : public UIItem {
public:
    std::vector<engine::Ref<UICalendarEvent>> events;

    UICalendarEvent* Event(int slot) const;
    void InitCalendarBoardItemDetial(const data::Calendars* calendar, const CalendarEventSaveData* eventData);
    // Marks a slot complete: `content` (when not empty) becomes its text, and a slot with text gets the
    // completed stamp.
    void CompleteEvent(int stage, const std::string& content);

    void ReadFields(const engine::TemplateFields& fields) override;
};

// The event board beside the calendar list, on the same object: seven columns, 3 is today.
class UICalendarBoard : public engine::Behaviour {
public:
    std::vector<engine::Ref<UICalendarBoardItem>> itemLists;

    UICalendarBoardItem* Column(int index) const;

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
