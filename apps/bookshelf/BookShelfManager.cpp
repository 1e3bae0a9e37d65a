/*
 * Opens and closes the shelf screen and passes book unlocks on to UIBookShelf, which holds the
 * list. Opening runs in one call; closing goes on over several frames in a routine started on
 * MonoCenter's owner. That routine spans a wait, so it looks the manager up again afterwards.
 * Without a shelf, adding does nothing and the list reads as empty.
 */
#include "apps/bookshelf/BookShelfManager.h"

#include "apps/hub/BackGroundManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/PopupManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHover.h"
#include "story/choice/GuidanceManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

void SlideStrip(UIBookShelf* shelf, engine::Vec2 from, engine::Vec2 to) {
    engine::RectTransform* strip = shelf ? shelf->bookShelfPopupRect.Get() : nullptr;
    if (!strip) return;
    // An earlier slide may still be running; left alive, it would go on writing the position set
    // on the next line.
    engine::Tweens::Kill(*strip);
    strip->anchoredPosition(from);
    engine::Tweens::AnchorPos(*strip, to, BookShelfManager::kStripSeconds);
}

} // namespace

void BookShelfManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(10, "BookShelf", 1, true));
    uibookShelf = AddScreen<UIBookShelf>(uiviewerBase.Get(), "BookShelf/UIBookShelf", 1);
    CloseScreen(uibookShelf);
    ModuleBase::CloseModule();
}

void BookShelfManager::OpenModule() {
    CallManager::Instance().CallOverMask(0, 1);
    // The strip's y goes from 622.3 to 469.2, a move of 153.1 units over 0.3 s.
    SlideStrip(uibookShelf.Get(), kStripOut, kStripIn);
    BackGroundManager::Instance().CloseModule();
    ModuleBase::OpenModule();
    UIGameSettingPopup::SetActive(false);
    OpenScreen(uibookShelf);
    PopupManager::Instance().SetPopupValue(PopupType::bookshelf, false, 0, true);
    BackGroundManager::Instance().CloseModule();
    UIGameSettingPopup::settingLock = true;
}

void BookShelfManager::CloseModule() {
    // A book's chat runs over the shelf: it stays open, and so does the settings lock until it closes.
    if (GameManager::HasInstance() && GameManager::Instance().isGameEngineStart && ChatManager::HasInstance() &&
        ChatManager::Instance().moduleState() != ModuleState::Shutdown)
        return;
    UIGameSettingPopup::settingLock = false;
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) return;
    engine::Routines::Start(hub->owner(), IE_CloseModule());
}

engine::Routine BookShelfManager::IE_CloseModule() {
    const std::weak_ptr<BookShelfManager> watched = Watch();
    BookShelfManager* self = &Instance();
    // The qualified call runs the base close. The override would start this routine again.
    self->ModuleBase::CloseModule();
    CallManager::Instance().CallOverMask(1, kMaskSeconds);
    // The 0.3 s slide outlasts the 0.2 s wait below, so its last 0.1 s runs while the mask lifts.
    SlideStrip(self->uibookShelf.Get(), kStripIn, kStripOut);
    co_await engine::WaitSeconds(kMaskSeconds);
    // The manager may have gone during the wait, so `self` is not used again until it has been
    // fetched anew.
    if (watched.expired() || !HasInstance()) co_return;
    self = &Instance();
    if (DialogManager::HasInstance())
        if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->ShowHoverContent(nullptr);
    // Asked before closeAction is tested, since the lesson can be what sets it.
    const bool lesson = GuidanceManager::Instance().StartGuidance(GuidanceType::BookShelfChat);
    if (!self->closeAction) {
        UIGameSettingPopup::SetActive(true);
        CloseScreen(self->uibookShelf);
        if (!lesson) BackGroundManager::Instance().OpenModule();
    }
    CallManager::Instance().CallOverMask(0, kMaskSeconds);
}

void BookShelfManager::AddBook(int id, bool isload) {
    if (UIBookShelf* shelf = uibookShelf.Get()) shelf->AddBook(id, isload);
}

void BookShelfManager::LoadBook(const std::vector<int>& books) {
    for (int id : books)
        AddBook(id, true);
}

std::vector<int> BookShelfManager::unlockedBooks() const {
    const UIBookShelf* shelf = uibookShelf.Get();
    return shelf ? shelf->unlockedBooks : std::vector<int>{};
}

} // namespace game
