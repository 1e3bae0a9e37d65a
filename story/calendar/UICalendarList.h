#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIItem.h"
#include "framework/ui/UIViewer.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// One day column of the calendar list: day of month and English weekday. A missing day shows nothing.
class UICalendarListItem : public UIItem {
public:
    const data::Calendars* canlendar = nullptr; // the day shown; valid while the calendar table lives
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> weekText;
    std::string mounth, year;
    int monthNum = 0, dayNum = 0, weekNum = 0;

    void Init(const data::Calendars* cal);
    using UIItem::Init;

    void ReadFields(const engine::TemplateFields& fields) override;
};

// The calendar list: seven days around today (column 3) and the month of the current day.
// Opening raises its viewer above the hub while the viewer's own layer is below 50. A click on the
// shade around the panel, or cancel, closes the calendar.
class UICalendarList : public UIBase {
public:
    std::vector<engine::Ref<UICalendarListItem>> itemLists;
    engine::Ref<engine::Text> yeahText;
    engine::Ref<engine::Text> mounthText;
    engine::Ref<engine::Button> shade;

    UICalendarListItem* Column(int index) const;
    void SetMonth(const std::string& mounth);

    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;
    void Update() override;
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
