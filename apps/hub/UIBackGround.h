#pragma once
#include <string>
#include <vector>

#include "apps/bookshelf/UIBookShelfPopup.h"
#include "apps/forum/UIBBSPopup.h"
#include "apps/hub/ButtonsManagerLobby.h"
#include "apps/hub/UIBackGroundItem.h"
#include "apps/hub/UIChatPopup.h"
#include "apps/hub/UINextStage.h"
#include "apps/hub/UISmokePopup.h"
#include "apps/phone/UIPhoneBG.h"
#include "apps/tv/UITVPopup.h"
#include "engine/assets/TemplateFields.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "investigation/notebook/UINoteBookPopup.h"
#include "investigation/relationship/UIRelationshipPopup.h"
#include "story/calendar/UICalendarPopup.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace game {

// The hub screen: the house in one of its three looks, each floor's app buttons and its next-stage
// button.
// - The first floor's next-stage button moves on to the next stage after a question (a warning about
//   the bookshelf when the next stage is the night); during calendar event 87 it goes without a
//   question under the over-mask. The second floor's ends the day after a question; during event 88
//   it takes the player back to stage 3 under the over-mask. The questions are template texts.
// - ShowNextStage shows or hides the first floor's button and picks its pictures: up-floor during
//   events 87 and 88, change for "Night", base for any other text, unchanged for "".
// - Opening the hub during event 87 or 88 starts its music unless that music already plays, and sets
//   the buttons' pictures; every opening rebuilds both floors' pad rings.
class UIBackGround : public UIBase {
public:
    static constexpr int kUpFloorEvent = 87; // a day slot spent upstairs
    static constexpr int kNightEvent = 88;   // a night that leads back down
    static constexpr float kMaskLoop = 1.5f;

    engine::Ref<UIBackGroundItem> uibackgroundItem;
    engine::Ref<engine::SceneObject> gobackgroundItem;
    engine::Ref<engine::Image> maskImage;
    engine::Ref<engine::SceneObject> floor1;
    engine::Ref<engine::SceneObject> floor2;
    engine::Ref<UINextStage> floor1nextStage;
    engine::Ref<UINextStage> floor2nextStage;
    engine::Ref<UINoteBookPopup> floor1notebookPopup;
    engine::Ref<UINoteBookPopup> floor2notebookPopup;
    std::vector<engine::Ref<UICalendarPopup>> calendarPopups;
    engine::Ref<UIRelationshipPopup> floor2relationshipPopup;
    engine::Ref<UITVPopup> floor2tvPopup;
    engine::Ref<UIBBSPopup> floor2bbsPopup;
    engine::Ref<UIBookShelfPopup> floor1bookshelfPopup;
    // The first floor's phone button; child 0 is the signal mark the script's HideButton toggles.
    // Child 2 of the conversations button is the other one.
    engine::Ref<engine::SceneObject> floor1phonePopup;
    std::vector<engine::Ref<UIPhonePopup>> phonePopups; // both floors' phone badges
    engine::Ref<UIChatPopup> floor1chatPopup;
    engine::Ref<UISmokePopup> floor1smokePopup; // the thinking badge beside the cards
    engine::Ref<ButtonsManagerLobbyFirst> floor1buttonsmgr;
    engine::Ref<ButtonsManagerLobbySecond> floor2buttonsmgr;
    std::string nextStageText;  // the first floor's question
    std::string nightStageText; // the same when the next stage is the night
    std::string endDayText;     // the second floor's question

    void Init() override;
    void OpenUIBase() override;

    void RegisterUIPopup();
    void ShowNextStage(bool state, const std::string& content);
    void SetBackGround(LobbyBackGround lobby);
    void InitBackGroundItem();
    void SetBackGroundMask(float alpha, float duration);
    // Rebuilds the pad rings of both floors.
    void InitButtons();

    // The next-stage buttons' actions (bound in Init).
    void NextStageFirstFloor();
    void NextStageSecondFloor();

    void ReadFields(const engine::TemplateFields& f) override;

    // Every calendar badge shows the date and the stage entered.
    void SetCalendarDate(const std::string& mounth, const std::string& day, const std::string& week, int stage);
    // A new day hides the cards left on the conversation badge (they stay until it is built again).
    void ClearChatPopupCharacters();

private:
    // A shown next-stage button hands the thinking badge the event's second thinking line.
    void PrimeThinking();
};

} // namespace game
