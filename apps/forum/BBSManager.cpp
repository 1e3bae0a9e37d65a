/*
 * Runs the forum as two screens on one viewer, a thread list and a thread view, and keeps the hub,
 * the settings buttons and the reply choices in step with them. LoadBBSList fills the list and
 * lends it the history table; ShowBBSDetial then takes a row, finds or makes its history and
 * passes both to the thread view. Table and view share that history record, so a reply made in the
 * view is in the table when the game is saved. Opening and closing mirror each other, and their
 * order matters around the settings lock.
 */
#include "apps/forum/BBSManager.h"

#include "apps/forum/ButtonsManagerBBSList.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/ui/PopupManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/GuidanceManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr engine::Color kBackIdle{140 / 255.0f, 140 / 255.0f, 140 / 255.0f, 1};
constexpr engine::Color kBackLive{78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1};

// The picture that takes the colour sits on the button's first child, not on the button itself. A
// missing button, child or image leaves the colour as it is.
void ColourBack(const Ref<UIButtonChoose>& back, engine::Color colour) {
    UIButtonChoose* button = back.Get();
    engine::SceneObject* first = button ? button->owner().GetChild(0) : nullptr;
    if (engine::Image* image = first ? first->GetComponent<engine::Image>() : nullptr) image->color(colour);
}

// A scrollbar's value runs from 0 to 1, and 1 is the top of the page.
void ScrollTop(engine::Scrollbar* bar) {
    if (bar) bar->value(1);
}

// One screen's share of the loading animation: its icon turns, its bar fills, its content hides
// meanwhile; at the end the tab shows what the screen wants then.
template <typename Screen> void Animate(Screen* screen) {
    if (!screen) return;
    if (engine::RectTransform* content = screen->contentview.Get()) content->owner().SetActive(false);
    if (engine::Text* tag = screen->tagTitle.Get()) tag->text(BBSManager::kLoadingText);
    if (engine::Transform* icon = screen->refreshIcon.Get()) {
        // An unfinished turn is stopped first so that two tweens do not drive the same icon.
        engine::Tweens::Kill(*icon);
        engine::Tweens::Rotate(*icon, {0, 0, -180}, BBSManager::kRefreshSeconds)
            .OnComplete([ref = engine::Ref<engine::Transform>(icon)] {
                // The screen may be destroyed while the tween runs, so the icon is held by
                // reference and checked again here. The angle goes back to 0 so that the next half
                // turn starts from the same place.
                if (engine::Transform* t = ref.Get()) t->localEulerAngles({0, 0, 0});
                // Clearing the flag when the turn ends lets RefreshAnim start another animation.
                if (BBSManager::HasInstance()) BBSManager::Instance().refreshState = false;
            });
    }
    engine::Slider* bar = screen->loadingBar.Get();
    const engine::Ref<Screen> ref(screen);
    auto finish = [ref] {
        Screen* s = ref.Get();
        if (!s) return;
        if (engine::Slider* b = s->loadingBar.Get()) {
            b->owner().SetActive(false);
            b->value(0);
        }
        if (engine::RectTransform* content = s->contentview.Get()) content->owner().SetActive(true);
        // The label is asked for at the end, not captured at the start. If thread 甲 opens and 乙
        // follows 0.2 s later, no second animation starts, yet the first one ends with the label
        // of 乙.
        if (engine::Text* tag = s->tagTitle.Get()) tag->text(s->tagText());
    };
    // With no bar to wait for, content and label come back at once; otherwise the content would
    // stay hidden.
    if (!bar) {
        finish();
        return;
    }
    bar->owner().SetActive(true);
    engine::Tweens::Kill(*bar);
    // The bar fills to 1 from its present value, slowly at first and fast at the end, and finish
    // runs when it is full.
    engine::Tweens::To(
        *bar, [](engine::Slider& b) { return b.value(); }, [](engine::Slider& b, float v) { b.value(v); }, 1.0f,
        BBSManager::kRefreshSeconds)
        .SetEase(engine::Ease::InExpo)
        .OnComplete(finish);
}

// A reply point left unanswered takes its choice screen with it.
void CloseReplies() {
    if (ChoiseManager::HasInstance()) ChoiseManager::Instance().CloseChoise(ChoiseType::BBS);
}

} // namespace

void BBSManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    bbshistoryDic.Clear();
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(40, "BBS", 1, true));
    uibbs = AddScreen<UIBBSList>(uiviewerBase.Get(), "BBS/UIBBSList", 1);
    uibbsdetial = AddScreen<UIBBSDetial>(uiviewerBase.Get(), "BBS/UIBBSDetial", 2);
    if (UIBBSList* list = uibbs.Get()) list->cursorType = InputCursorType::BBS;
    if (UIBBSDetial* detail = uibbsdetial.Get()) detail->cursorType = InputCursorType::BBS;
    CloseScreen(uibbs);
    CloseScreen(uibbsdetial);
    // The base close is called directly because this class's own CloseModule would also start the
    // TV guidance and open the hub.
    ModuleBase::CloseModule();
}

void BBSManager::OpenModule() {
    PopupManager::Instance().SetPopupValue(PopupType::bbs, false, 0, true);
    const CalendarSaveData* today =
        CalendarManager::HasInstance() ? CalendarManager::Instance().calendarData.get() : nullptr;
    // Day 4's night upstairs. The night's chat end moves the stage past the night (5) while the player
    // stays in the hub, so both count as the night.
    const bool lesson = BackGroundManager::HasInstance() && BackGroundManager::Instance().currentFloor == 3 && today &&
                        today->currentDay == 4 && today->currentStageNum >= 4;
    if (lesson) GuidanceManager::Instance().StartGuidance(GuidanceType::BBS);
    // The settings buttons hide before the lock holds them hidden.
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
    UIBBSList* list = uibbs.Get();
    UIBBSDetial* view = uibbsdetial.Get();
    // The list returns to its top unless the thread view is still active in the scene; then its
    // scroll position is left alone here.
    if (view && !view->owner().activeInHierarchy() && list) ScrollTop(list->vscorll.Get());
    if (view) {
        ScrollTop(view->vscorll.Get());
        ColourBack(view->back, kBackIdle);
    }
    OpenScreen(uibbs);
    CloseScreen(uibbsdetial);
    CloseReplies();
    BackGroundManager::Instance().CloseModule();
    ModuleBase::OpenModule();
    // The mouse cursor hides if the list's own pointer is already showing, so that two pointers
    // are not on screen together.
    if (list && list->virMouse && list->virMouse->owner().activeInHierarchy()) engine::Cursor::visible(false);
}

void BBSManager::CloseModule() {
    // The refusal comes before anything is changed, so the forum stays exactly as it was. It
    // applies once play has started; before that, a close goes through whatever state the chat is
    // in.
    if (GameManager::HasInstance() && GameManager::Instance().isGameEngineStart && ChatManager::HasInstance() &&
        ChatManager::Instance().moduleState() != ModuleState::Shutdown)
        return; // the thread's chat runs over the forum
    UIBBSList* list = uibbs.Get();
    if (list) ScrollTop(list->vscorll.Get());
    ModuleBase::CloseModule();
    // The module already counts as closed here, but the settings lock, both screens and the hub
    // are untouched and left to that action.
    if (closeAction) return; // whoever hung the action takes over the rest of the closing
    // The lock goes before the buttons are shown, the reverse of the opening order, because it
    // holds them hidden.
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::SetActive(true);
    CloseScreen(uibbs);
    CloseScreen(uibbsdetial);
    CloseReplies();
    GuidanceManager::Instance().StartGuidance(GuidanceType::TV);
    BackGroundManager::Instance().OpenModule();
    if (!engine::Cursor::visible()) engine::Cursor::visible(true);
    if (!list) return;
    // The pad's focus is dropped so that the next opening does not begin on the row used last.
    if (ButtonsManagerBBSList* pad = list->btnsMgrbbslist.Get()) pad->currentBtn.Reset();
    if (engine::RectTransform* pointer = list->virMouse.Get()) pointer->owner().SetActive(false);
}

void BBSManager::LoadBBSList(const std::string& listDataName) {
    dataName = listDataName;
    // The table itself is lent, not just read: a list that replaces one of another name writes
    // default replies into it.
    if (UIBBSList* list = uibbs.Get()) list->LoadBBSListItem(listDataName, bbshistoryDic);
}

void BBSManager::ShowBBSDetial(std::shared_ptr<data::BBSList> listitem, const std::string& title) {
    UIBBSDetial* view = uibbsdetial.Get();
    // Without a row or a thread view nothing happens: no sound, no history, no change of
    // currentDetialID.
    if (!listitem || !view) return;
    CallManager::Instance().PlayMenuSFX(1003);
    // A scroll still moving the list is stopped before the thread takes over.
    if (UIBBSList* list = uibbs.Get())
        if (engine::Scrollbar* bar = list->vscorll.Get()) engine::Tweens::Kill(*bar);
    ScrollTop(view->vscorll.Get());
    currentDetialID = listitem->id();
    // The label has to be set before RefreshAnim, which writes it to the tab straight away when a
    // screen has no loading bar.
    view->tagText(std::string(UIBBSDetial::kTagPrefix) + title);
    if (engine::Text* heading = view->postTitle.Get()) heading->text(title);
    RefreshAnim();
    std::shared_ptr<BBSHistory> history = bbshistoryDic.GetValue(listitem->id());
    if (!history) {
        history = std::make_shared<BBSHistory>();
        history->id = listitem->id();
        bbshistoryDic.SetValue(listitem->id(), history);
    }
    history->isReaded = true;
    view->ShowDetial(listitem, history);
    ColourBack(view->back, kBackLive);
}

void BBSManager::ShowDetial(int id) {
    const UIBBSList* list = uibbs.Get();
    // The row comes from the list's loaded table, so a list must have been loaded before a thread
    // can be opened by id.
    const std::shared_ptr<data::BBSList> row = list && list->bbslistDic ? list->bbslistDic->GetValue(id) : nullptr;
    if (!row) {
        engine::Log::Warning("BBSManager: thread " + std::to_string(id) + " is not in the list '" + dataName +
                             "'; the list shows instead");
        return;
    }
    ShowBBSDetial(row, row->title());
}

void BBSManager::RefreshAnim() {
    // A request during a running animation is dropped; the running one picks up the newest label
    // when it ends.
    if (refreshState) return;
    refreshState = true;
    Animate(uibbs.Get());
    Animate(uibbsdetial.Get());
}

void BBSManager::LoadHistory(BBSHistoryTable history, const std::string& listName) {
    bbshistoryDic = std::move(history);
    dataName = listName;
    // The list learns the name alone. An empty name, as from a save without forum data, makes the
    // next list count as the first, so it gives no default replies.
    if (UIBBSList* list = uibbs.Get()) list->listName(listName);
}

const std::string& BBSManager::listName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const UIBBSList* list = uibbs.Get();
    return list ? list->listName() : kNone;
}

bool BBSManager::isShowingDetial() const {
    const UIBBSDetial* view = uibbsdetial.Get();
    return view && view->isactive;
}

} // namespace game
