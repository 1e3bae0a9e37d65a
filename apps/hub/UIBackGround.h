#pragma once
#include <string>
#include <vector>

#include "apps/hub/UINextStage.h"
#include "engine/assets/TemplateFields.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "investigation/relationship/UIRelationshipPopup.h"
#include "story/calendar/UICalendarPopup.h"

namespace game {

// The hub screen: its two floors, the stage advance and the app buttons.
// FIXME: least form: the floors, badges and masks come with the hub.
class UIBackGround : public UIBase {
public:
    engine::Ref<UINextStage> floor1nextStage;
    std::vector<engine::Ref<UICalendarPopup>> calendarPopups;
    // FIXME: the floors are not switched yet, so floor 2's relationship badge shows on every floor.
    engine::Ref<UIRelationshipPopup> floor2relationshipPopup;

    void ReadFields(const engine::TemplateFields& f) override {
        UIBase::ReadFields(f);
        f.Bind("floor1nextStage", floor1nextStage);
        f.Bind("floor2relationshipPopup", floor2relationshipPopup);
        f.BindList("calendarPopups", calendarPopups);
    }

    // Every calendar badge shows the date and the stage entered.
    void SetCalendarDate(const std::string& mounth, const std::string& day, const std::string& week, int stage) {
        for (const engine::Ref<UICalendarPopup>& ref : calendarPopups)
            if (UICalendarPopup* popup = ref.Get()) popup->SetDate(mounth, day, week, stage);
    }
    // FIXME: the floor-1 chat popup and its character cards are not there yet; a new day hides none.
    void ClearChatPopupCharacters() {}

    // FIXME: least form the script façade calls; the hub work completes it.
    void SetBackGroundMask(float alpha, float duration) { (void)alpha, (void)duration; }
};

} // namespace game
