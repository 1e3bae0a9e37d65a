/*
 * Runs the hub screen: it wires the next-stage buttons and badges, keeps music and button pictures
 * in step with the calendar, and passes clicks on to the call and calendar managers. The id from
 * CurrentEventId is the common switch, compared with kUpFloorEvent and kNightEvent on opening,
 * when pictures are chosen and when a button is clicked. ReadFields has to run before Init,
 * because Init works through the references bound there. A reference may be empty, and the part it
 * stands for is then skipped.
 */
#include "apps/hub/UIBackGround.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingDialog.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// The running calendar event's id; 0 without a calendar or an event.
int CurrentEventId() {
    // 0 equals neither kUpFloorEvent nor kNightEvent, so callers drop into their ordinary branch
    // without a test of their own.
    if (!CalendarManager::HasInstance()) return 0;
    const CalendarManager& calendar = CalendarManager::Instance();
    return calendar.currentEvent ? calendar.currentEvent->id() : 0;
}

// Passes the action to the dialog as its yes answer. Without a dialog the action is dropped rather
// than run unasked, so the stage does not move on.
void Ask(const std::string& text, std::function<void()> yes) {
    UIGameSettingDialog* dialog = GameSettingManager::Instance().uiSettingDialog.Get();
    if (!dialog) {
        engine::Log::Warning("UIBackGround: no confirm dialog; the next stage waits");
        return;
    }
    dialog->Set(text, UIGameSettingDialog::SettingDialogType::Null, std::move(yes), nullptr, true);
}

void SetChange(const engine::Ref<UINextStage>& ref, int state) {
    if (UINextStage* button = ref.Get()) button->SetChange(state);
}

} // namespace

// The button actions capture a bare this, so they may run only while this screen is alive. They
// look up the calendar event at the click, not here, so one binding serves every event.
void UIBackGround::Init() {
    UIBase::Init();
    RegisterUIPopup();
    if (UINextStage* first = floor1nextStage.Get()) {
        first->Init();
        first->action = [this] { NextStageFirstFloor(); };
    }
    if (UINextStage* second = floor2nextStage.Get()) {
        second->Init();
        second->action = [this] { NextStageSecondFloor(); };
    }
}

// Several badges may be registered under one kind, as with the notebook on both floors. The
// thinking badge and the television have no kind, so they get their Init directly instead of going
// through PopupManager.
void UIBackGround::RegisterUIPopup() {
    PopupManager& popups = PopupManager::Instance();
    if (UIChatPopup* cards = floor1chatPopup.Get()) popups.RegisterPopup(PopupType::chat, cards);
    if (UISmokePopup* think = floor1smokePopup.Get()) { // no badge kind: hidden until a stage names a chat
        think->Init();
        think->CloseUIBase();
    }
    // The casts give the braced list one element type, UIPopup*. A null pointer stays null through
    // the cast, so the test in the loop still works.
    for (UIPopup* badge :
         {static_cast<UIPopup*>(floor1notebookPopup.Get()), static_cast<UIPopup*>(floor2notebookPopup.Get())})
        if (badge) popups.RegisterPopup(PopupType::notebook, badge);
    if (UITVPopup* tv = floor2tvPopup.Get()) tv->Init(); // no badge: only its button's set-up
    if (UIRelationshipPopup* badge = floor2relationshipPopup.Get())
        popups.RegisterPopup(PopupType::relationship, badge);
    if (UIBookShelfPopup* badge = floor1bookshelfPopup.Get()) popups.RegisterPopup(PopupType::bookshelf, badge);
    if (UIBBSPopup* badge = floor2bbsPopup.Get()) popups.RegisterPopup(PopupType::bbs, badge);
    for (const engine::Ref<UICalendarPopup>& ref : calendarPopups)
        if (UICalendarPopup* badge = ref.Get()) popups.RegisterPopup(PopupType::calendar, badge);
    for (const engine::Ref<UIPhonePopup>& ref : phonePopups)
        if (UIPhonePopup* badge = ref.Get()) popups.RegisterPopup(PopupType::phone, badge);
}

void UIBackGround::SetCalendarDate(const std::string& mounth, const std::string& day, const std::string& week,
                                   int stage) {
    for (const engine::Ref<UICalendarPopup>& ref : calendarPopups)
        if (UICalendarPopup* popup = ref.Get()) popup->SetDate(mounth, day, week, stage);
}

void UIBackGround::OpenUIBase() {
    UIBase::OpenUIBase();
    // Made usable at each opening, so a block put on the bookshelf earlier lasts no longer than
    // the next return to the hub.
    if (UIBookShelfPopup* shelf = floor1bookshelfPopup.Get())
        if (auto* item = dynamic_cast<UIBookShelfPopupItem*>(shelf->popupItem.Get())) item->SetUseable(true);
    const int event = CurrentEventId();
    SoundManager& sound = SoundManager::Instance();
    // Apps reopen the hub as they close: the event's music goes on rather than starting again.
    if (event == kUpFloorEvent) {
        if (!sound.PlaysBGM(1)) sound.PlaySound(SoundType::BGM, 1, true, false);
        // Only the first floor's button is set here; in the other two branches it keeps the
        // picture that ShowNextStage gave it.
        SetChange(floor1nextStage, 2);
    } else if (event == kNightEvent) {
        SetChange(floor2nextStage, 1);
        if (!sound.PlaysBGM(2)) sound.PlaySound(SoundType::BGM, 2, true, false);
    } else {
        // Without this the picture set for kNightEvent would stay on the second floor's button
        // after that event is over.
        SetChange(floor2nextStage, 0);
    }
    InitButtons();
}

void UIBackGround::InitButtons() {
    if (ButtonsManagerLobbyFirst* first = floor1buttonsmgr.Get()) first->InitButtons();
    if (ButtonsManagerLobbySecond* second = floor2buttonsmgr.Get()) second->InitButtons();
}

// The running event outranks the text: "Night" gives picture 1 on an ordinary day but 2 during
// event 87. The picture is set even while hiding, and UIChatPopup builds on that: it hides the
// button with "NextStage", which sets picture 0, and later shows it with "", which keeps that 0.
void UIBackGround::ShowNextStage(bool state, const std::string& content) {
    if (state) PrimeThinking();
    UINextStage* button = floor1nextStage.Get();
    if (button) button->owner().SetActive(state);
    const int event = CurrentEventId();
    if (event == kUpFloorEvent || event == kNightEvent)
        SetChange(floor1nextStage, 2);
    else if (content == "Night")
        SetChange(floor1nextStage, 1);
    else if (!content.empty())
        SetChange(floor1nextStage, 0);
    // Comes after SetActive, so the rings are rebuilt with the button already in its new state.
    InitButtons();
}

// Does nothing without a calendar, an event or a thinking chat, so the badge then keeps what it
// had.
void UIBackGround::PrimeThinking() {
    if (!CalendarManager::HasInstance()) return;
    const std::shared_ptr<data::CalendarsEvents>& event = CalendarManager::Instance().currentEvent;
    if (!event || event->thinkselfchat().empty()) return;
    // The second line is index 1, so two entries are needed; with a single entry the read below
    // would run past the end of the list.
    if (event->thinkselfnum_size() < 2) {
        engine::Log::Warning("UIBackGround: event " + std::to_string(event->id()) +
                             " names a thinking chat without a second line; the thinking badge keeps its line");
        return;
    }
    UISmokePopup::InitSmokeChat(event->thinkselfchat(), event->thinkselfnum(1));
}

// The cards are hidden, not destroyed, and the calendar's table of cards is left alone. Hidden
// cards no longer count for UIChatPopup::TopCard, and InitCurrentChat removes them on the next
// build.
void UIBackGround::ClearChatPopupCharacters() {
    const UIChatPopup* cards = floor1chatPopup.Get();
    const engine::SceneObject* root = cards ? cards->CharacterRoot.Get() : nullptr;
    // Testing before the decrement lets an unsigned index count down to 0 without wrapping: three
    // children are visited as 2, 1, 0, and none at all skips the loop.
    for (size_t i = root ? root->childCount() : 0; i-- > 0;)
        if (engine::SceneObject* card = root->GetChild(i)) card->SetActive(false);
}

void UIBackGround::SetBackGround(LobbyBackGround lobby) {
    // InitBackGroundItem hides only this holder. SetImage returns early for a look it already
    // shows, so switching the holder on is what brings such a picture back.
    if (engine::SceneObject* holder = gobackgroundItem.Get()) holder->SetActive(true);
    if (UIBackGroundItem* pictures = uibackgroundItem.Get()) pictures->SetImage(lobby);
}

void UIBackGround::InitBackGroundItem() {
    if (engine::SceneObject* holder = gobackgroundItem.Get()) holder->SetActive(false);
}

// Fades the black mask to the given opacity. An alpha of 0 or less means fade out and then switch
// the mask off.
void UIBackGround::SetBackGroundMask(float alpha, float duration) {
    engine::Image* mask = maskImage.Get();
    if (!mask) return;
    // A fade still running on the mask would otherwise compete with the new one for its colour.
    engine::Tweens::Kill(*mask);
    if (alpha > 0) {
        // The tween changes only the colour, and an inactive object draws nothing, so the mask has
        // to be on before the fade starts.
        mask->owner().SetActive(true);
        engine::Tweens::ColorTo(*mask, engine::Color(0, 0, 0, alpha), duration);
        return;
    }
    // The mask stays active until the fade ends, or it would vanish at once. The callback holds a
    // Ref and not a pointer, since the image may be gone by then.
    engine::Tweens::ColorTo(*mask, engine::Color(0, 0, 0, 0), duration)
        .OnComplete([ref = engine::Ref<engine::Image>(mask)] {
            if (engine::Image* image = ref.Get()) image->owner().SetActive(false);
        });
}

// Outside kUpFloorEvent the click only opens a question, and CallNextStage waits for the yes.
void UIBackGround::NextStageFirstFloor() {
    CallManager& call = CallManager::Instance();
    if (CurrentEventId() == kUpFloorEvent) {
        call.CallOverMaskLoop([] { CallManager::Instance().CallNextStage(); }, kMaskLoop);
        return;
    }
    // Stage 4 is the night. It changes only the question's wording; the action behind the yes is
    // the same for both texts.
    const bool night = CalendarManager::HasInstance() && CalendarManager::Instance().NextStageNum == 4;
    Ask(night ? nightStageText : nextStageText, [] { CallManager::Instance().CallNextStage(); });
}

void UIBackGround::NextStageSecondFloor() {
    CallManager& call = CallManager::Instance();
    if (CurrentEventId() == kNightEvent) {
        // A matching event id proves that a calendar existed at the click; the manager is looked
        // up again when the callback runs.
        call.CallOverMaskLoop([] { CalendarManager::Instance().LoadDayStage(3, true); }, kMaskLoop);
        return;
    }
    Ask(endDayText, [] { CallManager::Instance().CallDay(-1); });
}

// The quoted names are the template's keys. A member can be renamed freely, but a changed key no
// longer finds its entry in the template.
void UIBackGround::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("uibackgroundItem", uibackgroundItem);
    f.Bind("gobackgroundItem", gobackgroundItem);
    f.Bind("maskImage", maskImage);
    f.Bind("floor1", floor1);
    f.Bind("floor2", floor2);
    f.Bind("floor1nextStage", floor1nextStage);
    f.Bind("floor2nextStage", floor2nextStage);
    f.Bind("floor1notebookPopup", floor1notebookPopup);
    f.Bind("floor2notebookPopup", floor2notebookPopup);
    f.Bind("floor2relationshipPopup", floor2relationshipPopup);
    f.Bind("floor2tvPopup", floor2tvPopup);
    f.Bind("floor2bbsPopup", floor2bbsPopup);
    f.Bind("floor1bookshelfPopup", floor1bookshelfPopup);
    f.BindList("calendarPopups", calendarPopups);
    f.Bind("floor1phonePopup", floor1phonePopup);
    f.BindList("phonePopups", phonePopups);
    f.Bind("floor1chatPopup", floor1chatPopup);
    f.Bind("floor1smokePopup", floor1smokePopup);
    f.Bind("floor1buttonsmgr", floor1buttonsmgr);
    f.Bind("floor2buttonsmgr", floor2buttonsmgr);
    nextStageText = f.String("nextStageText");
    nightStageText = f.String("nightStageText");
    endDayText = f.String("endDayText");
}

} // namespace game
