/*
 * Runs the panel of save slots and chapter saves, shared by the lobby and the running game, with
 * isInLobby choosing between their rules. Tab, page, slot, chapter and pad events are subscribed
 * once in WireControls and end in the BTN_ methods, which change isSave or the page. A change of
 * page or slot mode goes through ShowPage, which gathers the slot names and starts one routine
 * that fills the slots according to isSave. Chapter mode slides the slots away and shows the
 * chapter picker instead. Tabs are switched off while something slides and on again when it ends,
 * and callbacks that outlive a call hold a Ref and check it first.
 */
#include "frontend/save/UISaveLoad.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "frontend/save/ButtonsManagerSaveLoad.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoadItem.h"
#include "frontend/settings/GameSettingManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// Material property that drives the chapter picture: 1 is fully shown, 0 is dissolved. The string
// has to match the shader's property name letter for letter.
constexpr const char* kDissolve = "_Dissloveamount";
// Far end of the delete-mode wobble, a small turn about z. Each leg takes kWobbleTime, so a swing
// out and back lasts 0.2 seconds.
constexpr engine::Vec3 kWobble{0, 0, 1};
constexpr float kWobbleTime = 0.1f;

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

// The tab index of a mode (the chapter tab for chapter mode); -1 for Null.
int TabOf(SaveLoadType type) {
    // Values 0 to 3 pass through unchanged, and anything outside that range becomes -1.
    const int index = static_cast<int>(type);
    return index >= 0 && index < 4 ? index : -1;
}

} // namespace

// Instance is cleared only while it still points here, so a panel that has since taken its place
// stays registered.
void UISaveLoad::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// A panel without a bound content object counts as open whenever its owner is active in the
// hierarchy.
bool UISaveLoad::isOpen() const {
    const engine::SceneObject* content = panel.Get();
    return owner().activeInHierarchy() && (!content || content->activeSelf());
}

bool UISaveLoad::HasAllClear() {
    return SaveManager::Instance().ListHolds(kAllClearSlot);
}

// A refusal also logs an error, so this belongs on the path of a real save attempt rather than in
// a routine poll of the state.
bool UISaveLoad::CanSave() const {
    if (isInLobby || !EngineManager::Instance) {
        engine::Log::Error("UISaveLoad: no game is running; nothing is saved");
        return false;
    }
    return true;
}

// BTN_SetState drops clicks while this is true. A missing root or slot content counts as being at
// rest.
bool UISaveLoad::IsSliding() const {
    const engine::RectTransform* content = root.Get();
    const engine::RectTransform* slots = saveLoadContent.Get();
    return (content && engine::Tweens::IsTweening(*content)) || (slots && engine::Tweens::IsTweening(*slots));
}

// Passing true doesn't simply enable everything: the lobby's save tab stays off, and the delete
// button follows the current mode. Set isSave before calling this, because the result depends on
// it.
void UISaveLoad::SetTabsUsable(bool usable) {
    for (size_t i = 0; i < triggerButtons.size(); ++i) {
        UIButtonChoose* tab = triggerButtons[i].Get();
        if (!tab) continue;
        bool use = usable;
        if (i == static_cast<size_t>(SaveLoadType::save) && isInLobby) use = false; // the lobby cannot save
        tab->canUse = use;
    }
    // In chapter mode the delete button works only in the lobby, which matches BTN_SetState: in a
    // running game it refuses to go from chapters to delete.
    if (UIButtonChoose* remove = deleteButton.Get())
        remove->canUse = usable && (isSave != SaveLoadType::chapter || isInLobby);
}

void UISaveLoad::OpenUIBase(SaveLoadType type) {
    const int tabIndex = TabOf(type);
    if (type != SaveLoadType::save && type != SaveLoadType::load) {
        engine::Log::Warning("UISaveLoad: opens only to save or load, not mode " + std::to_string(tabIndex));
        return;
    }
    // A save request in the lobby is turned into a load request instead of being refused, so the
    // panel still opens.
    if (type == SaveLoadType::save && isInLobby) {
        engine::Log::Warning("UISaveLoad: the lobby's panel opens to load; nothing can be saved there");
        type = SaveLoadType::load;
    }
    if (UIButtonChoose* remove = deleteButton.Get()) remove->canUse = true;
    const size_t index = static_cast<size_t>(type);
    // The tabs are indexed by mode value. A template with fewer tabs leaves an empty reference,
    // and the click below is skipped.
    triggerButton = index < triggerButtons.size() ? triggerButtons[index] : engine::Ref<UIButtonChoose>();
    if (UIButtonChoose* tab = triggerButton.Get()) tab->MouseClick();
    owner().SetActive(true);
    SetActive(panel, true);
    SetActive(button_LoadChapter, HasAllClear());
    // Set before ShowPage, because the fill reads isSave to decide whether slots wobble and show
    // their delete cross.
    isSave = type;
    // The refresh is forced because currentPage may already be 1 from the last opening, and
    // ShowPage would otherwise return without reading the slots again.
    ShowPage(1, false, true);
    if (ButtonsManagerSaveLoad* navigator = btnsMgrSaveLoad.Get()) {
        navigator->enabled(true);
        navigator->InitButtonItems(isSave);
    }
}

void UISaveLoad::CloseUIBase() {
    // Stops a page fill that is still under way, so it doesn't go on writing into the slots of a
    // closed panel.
    engine::Routines::StopAll(owner());
    // Undoes the chapter mode's slide: the slots return to height 0 and become active again, so
    // the next opening starts from the slot view whatever mode was left.
    if (engine::RectTransform* slots = saveLoadContent.Get()) {
        engine::Tweens::Kill(*slots);
        engine::Vec3 at = slots->localPosition();
        slots->localPosition({at.x, 0, at.z});
        slots->owner().SetActive(true);
    }
    SetActive(loadChapterContent, false);
    if (ButtonsManagerSaveLoad* navigator = btnsMgrSaveLoad.Get()) navigator->InitButtonItems(isSave);
    SetActive(panel, false);
    owner().SetActive(false);
    // Called last, when the panel is already hidden, so the lobby's handler finds it closed.
    if (isInLobby && onLobbyClosed) onLobbyClosed();
}

// Pages count from 1. Asking for the current page does nothing unless isSet forces a refresh,
// which mode changes need because the page stays the same while the look of its slots changes.
void UISaveLoad::ShowPage(int page, bool showAnim, bool isSet) {
    if (page < 1 || page > maxPage) {
        engine::Log::Warning("UISaveLoad: there is no page " + std::to_string(page));
        return;
    }
    if (page == currentPage && !isSet) return;
    CallManager::Instance().PlayMenuSFX(kPageSound);
    PageView(page);
    std::vector<std::string> names;
    names.reserve(kPageSize);
    // Slots are numbered from 0 across all pages. With five slots a page, page 3 covers slots 10
    // to 14.
    SaveManager& saves = SaveManager::Instance();
    for (int i = 0; i < kPageSize; ++i)
        names.push_back(saves.SlotName((page - 1) * kPageSize + i));
    // At most one fill may work on the slots. If an animated fill is cut off here, the tabs it
    // switched off come back when the new routine finishes, since both of its paths end by
    // enabling them.
    engine::Routines::StopAll(owner());
    m_showItems = engine::Routines::Start(owner(), IE_ShowItems(page, std::move(names), showAnim));
}

void UISaveLoad::PageView(int page) {
    engine::SceneObject* buttons = pages.Get();
    // Page buttons are found by child order, so page 1 must be the first child of pages.
    engine::SceneObject* target = buttons ? buttons->GetChild(static_cast<size_t>(page - 1)) : nullptr;
    // The mark is moved under the chosen button and its local transform is reset, so it sits
    // exactly on that button whatever parent it had before.
    if (engine::RectTransform* mark = pageMark.Get(); mark && target) {
        mark->owner().SetParent(target, false);
        mark->localPosition({0, 0, 0});
        mark->localRotation(engine::Quat::Identity());
        mark->localScale({1, 1, 1});
    }
    // Both arrows are enabled first, then the one at an end of the range is disabled below, so no
    // arrow stays off after leaving the first or last page.
    if (engine::Button* left = leftPage.Get()) left->interactable(true);
    if (engine::Button* right = rightPage.Get()) right->interactable(true);
    currentPage = page;
    // The window of five page buttons moves on odd pages only, so a step to an even page keeps it.
    int first = 0;
    // Pages 1 and 3 show buttons 1 to 5, page 5 shows 3 to 7, and pages 7 and 9 show 5 to 9. An
    // even page leaves first at 0, which means no change: going from 5 to 6 keeps 3 to 7, where 6
    // is already visible.
    switch (page) {
    case 1:
    case 3:
        first = 1;
        break;
    case 5:
        first = 3;
        break;
    case 7:
    case 9:
        first = 5;
        break;
    default:
        break;
    }
    if (page == 1)
        if (engine::Button* left = leftPage.Get()) left->interactable(false);
    if (page == maxPage)
        if (engine::Button* right = rightPage.Get()) right->interactable(false);
    if (first == 0 || !buttons) return;
    for (size_t i = 0; i < buttons->childCount(); ++i)
        if (engine::SceneObject* child = buttons->GetChild(i)) {
            const int number = static_cast<int>(i) + 1;
            child->SetActive(number >= first && number < first + kPageSize);
        }
}

// Needs only the slot number, so a slot can carry its label before its save has been read.
void UISaveLoad::LabelItem(UISaveLoadItem& item, int slot) {
    if (engine::Text* label = item.t_Num.Get()) label->text(UISaveLoadItem::Label(slot));
}

// Shows one slot in one of three states: empty when the slot has no name, damaged when it has a
// name but its data can't be loaded, and filled otherwise.
void UISaveLoad::FillItem(UISaveLoadItem& item, int slot, const std::string& name) {
    // The animated page change switches every item off at its start, and this gives each one back
    // as it is filled.
    item.canUse = true;
    engine::Transform& at = item.transform();
    const bool deleting = isSave == SaveLoadType::Delete;
    if (name.empty()) {
        item.Init(std::to_string(slot), nullptr);
        // An empty slot doesn't wobble, so any tilt left by the save shown here before is
        // straightened.
        if (deleting) at.localRotation(engine::Quat::Identity());
        return;
    }
    if (std::shared_ptr<const save::GameSaveData> data = SaveManager::Instance().LoadData(name))
        item.Init(std::to_string(slot), std::move(data));
    else
        item.InitDamaged(std::to_string(slot));
    engine::Button* cross = item.btn_close.Get();
    // The save named "0" is left out: in delete mode it neither wobbles nor shows a cross, so the
    // panel offers no way to delete it.
    if (deleting && name != "0") {
        // The wobble starts from the upright position, so the endless back-and-forth runs between
        // upright and kWobble instead of from a leftover angle.
        at.localRotation(engine::Quat::Identity());
        engine::Tweens::LocalRotate(at, kWobble, kWobbleTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
        if (cross) cross->owner().SetActive(true);
    } else if (cross) {
        cross->owner().SetActive(false);
    }
}

// The names are taken by value, so the routine owns them across its waits after ShowPage has
// returned.
engine::Routine UISaveLoad::IE_ShowItems(int page, std::vector<std::string> names, bool showAnim) {
    const int firstSlot = (page - 1) * kPageSize;
    // The shorter list sets the limit, so a template with fewer items than a page has slots is
    // never indexed past its end.
    const size_t count = std::min(items.size(), names.size());
    // Without animation all slots are filled in one go before the first wait, so they are never
    // seen half filled.
    if (!showAnim) {
        for (size_t i = 0; i < count; ++i)
            if (UISaveLoadItem* item = items[i].Get()) {
                item->Clear();
                LabelItem(*item, firstSlot + static_cast<int>(i));
            }
        if (engine::RectTransform* content = root.Get()) {
            engine::Tweens::Kill(*content, true);
            content->localPosition({0, 0, 0});
        }
        for (size_t i = 0; i < count; ++i)
            if (UISaveLoadItem* item = items[i].Get()) {
                engine::Tweens::Kill(item->transform());
                if (engine::Button* cross = item->btn_close.Get()) cross->owner().SetActive(false);
                engine::Vec3 at = item->transform().localPosition();
                // An animated fill that was cut off can leave items at kItemDepth, so the depth is
                // put back to 0 here.
                item->transform().localPosition({at.x, at.y, 0});
                FillItem(*item, firstSlot + static_cast<int>(i), names[i]);
            }
        SetTabsUsable(true);
        co_await engine::WaitFrames(1);
        co_return;
    }
    // Slots can't be used while the old page slides out, because they still show saves that are
    // about to be replaced.
    for (const engine::Ref<UISaveLoadItem>& ref : items)
        if (UISaveLoadItem* item = ref.Get()) item->canUse = false;
    SetTabsUsable(false);
    if (engine::RectTransform* content = root.Get()) {
        engine::Tweens::Kill(*content);
        engine::Tweens::LocalMoveY(*content, kPanelDrop, kSlide).SetEase(engine::Ease::InQuad);
    }
    co_await engine::WaitSeconds(kSlide);
    // The content jumps back to its resting place. The slots are then cleared and pushed back to
    // kItemDepth, from where they rise one by one.
    if (engine::RectTransform* content = root.Get()) content->localPosition({0, 0, 0});
    for (size_t i = 0; i < count; ++i)
        if (UISaveLoadItem* item = items[i].Get()) {
            item->Clear();
            LabelItem(*item, firstSlot + static_cast<int>(i));
            engine::Vec3 at = item->transform().localPosition();
            item->transform().localPosition({at.x, at.y, kItemDepth});
            if (!names[i].empty()) (void)SaveManager::Instance().LoadData(names[i]); // cached for the fill
        }
    co_await engine::WaitFrames(1);
    for (size_t i = 0; i < count; ++i) {
        UISaveLoadItem* item = items[i].Get();
        if (!item) continue;
        // A wobble from delete mode may still be running on this transform, so it is ended before
        // the rise starts.
        engine::Tweens::Kill(item->transform());
        engine::Tweens::LocalMoveZ(item->transform(), 0.0f, kItemRise);
        co_await engine::WaitSeconds(kItemStep);
        // The item is looked up again because it may have been destroyed during the wait. Filling
        // after the wait also lets FillItem start its wobble once the Kill above is done.
        if (UISaveLoadItem* again = items[i].Get()) FillItem(*again, firstSlot + static_cast<int>(i), names[i]);
    }
    co_await engine::WaitSeconds(kItemStep);
    SetTabsUsable(true);
    co_await engine::WaitFrames(1);
}

void UISaveLoad::BTN_SetState(int state) {
    if (state < 0 || state > 3 || state == static_cast<int>(SaveLoadType::chapter)) {
        engine::Log::Warning("UISaveLoad: BTN_SetState takes save, load or delete, not " + std::to_string(state));
        return;
    }
    const SaveLoadType next = static_cast<SaveLoadType>(state);
    // Clicks during a slide and clicks on the mode already active are ignored.
    if (IsSliding() || next == isSave) return;
    if (next == SaveLoadType::save && isInLobby) return; // the lobby's save tab takes no clicks
    if (UIButtonChoose* remove = deleteButton.Get()) remove->canUse = true;
    // Delete mode remembers where it was entered from in oriType. A running game may enter it only
    // from save or load, while the lobby may also enter it from the chapter list.
    if (next == SaveLoadType::Delete) {
        if (!isInLobby && isSave != SaveLoadType::save && isSave != SaveLoadType::load) return;
        // The lobby has no save mode to come back to: its delete mode always returns into load.
        oriType = isInLobby ? SaveLoadType::load : isSave;
    }
    // Between slot modes nothing slides: the same page is filled again under the new mode.
    if (isSave != SaveLoadType::chapter) {
        isSave = next;
        ShowPage(currentPage, false, true);
        if (ButtonsManagerSaveLoad* navigator = btnsMgrSaveLoad.Get()) navigator->InitButtonItems(isSave);
        return;
    }
    SetTabsUsable(false);
    engine::RectTransform* slots = saveLoadContent.Get();
    if (!slots) return;
    // Coming from chapters, the slots start at the offset where the chapter slide left off
    // visually and move back to height 0.
    slots->localPosition({0, kPanelDrop, 0});
    slots->owner().SetActive(true);
    engine::Tweens::LocalMoveY(*slots, 0.0f, kSlide)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([ref = engine::Ref<UISaveLoad>(this), next] {
            UISaveLoad* self = ref.Get();
            if (!self) return;
            SetActive(self->loadChapterContent, false);
            // The mode changes only when the slide is over. Until then isSave remains chapter, and
            // IsSliding holds off further mode clicks.
            self->isSave = next;
            self->ShowPage(self->currentPage, false, true);
            if (ButtonsManagerSaveLoad* navigator = self->btnsMgrSaveLoad.Get())
                navigator->InitButtonItems(self->isSave);
            self->SetTabsUsable(true);
        });
}

// Entry i stands for chapter kFirstChapter + i, so the order of the list in the template decides
// which chapter each entry loads.
void UISaveLoad::ShowChapterEntries() {
    UIButtonChooseGroup* list = storyList.Get();
    if (!list) return;
    for (size_t i = 0; i < list->choiseitems.size(); ++i)
        if (UIButtonChoose* entry = list->choiseitems[i].Get())
            entry->owner().SetActive(SaveManager::InstallHasChapter(kFirstChapter + static_cast<int>(i)));
}

void UISaveLoad::BTN_ActiveLoadChapter() {
    SetTabsUsable(false);
    ShowChapterEntries();
    std::vector<engine::Ref<UIButtonChoose>> shown;
    // Stays 0 when no entry is visible, in which case kFirstChapter is chosen below and
    // BTN_LoadChapterData still checks that its save exists.
    int first = 0;
    if (UIButtonChooseGroup* list = storyList.Get())
        for (size_t i = 0; i < list->choiseitems.size(); ++i)
            if (UIButtonChoose* entry = list->choiseitems[i].Get(); entry && entry->owner().activeSelf()) {
                if (shown.empty()) first = kFirstChapter + static_cast<int>(i);
                shown.push_back(list->choiseitems[i]);
            }
    if (ButtonsManagerSaveLoad* navigator = btnsMgrSaveLoad.Get()) {
        // The navigator receives only the visible entries, so pad movement can't land on a chapter
        // that is hidden.
        navigator->InitButtonItems(shown);
        navigator->type = SaveLoadType::chapter;
    }
    isSave = SaveLoadType::chapter;
    if (UIButtonChoose* remove = deleteButton.Get()) remove->canUse = isInLobby;
    if (!shown.empty())
        if (UIButtonChoose* entry = shown.front().Get()) entry->MouseClick();
    // Runs after the click and without animation, so the picture and text are already in place
    // when the chapter content appears.
    ChooseChapter(first == 0 ? kFirstChapter : first, false);
    engine::RectTransform* slots = saveLoadContent.Get();
    // With no slot content there is nothing to slide, so the chapter view is shown at once.
    if (!slots) {
        SetActive(loadChapterContent, true);
        SetTabsUsable(true);
        return;
    }
    engine::Tweens::Kill(*slots);
    engine::Tweens::LocalMoveY(*slots, kPanelDrop, kSlide)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([ref = engine::Ref<UISaveLoad>(this)] {
            UISaveLoad* self = ref.Get();
            if (!self) return;
            if (engine::RectTransform* content = self->saveLoadContent.Get()) {
                // The slots are hidden before they return to the origin, so they don't flash back
                // into view over the chapters.
                content->owner().SetActive(false);
                content->localPosition({0, 0, 0});
            }
            SetActive(self->loadChapterContent, true);
            self->SetTabsUsable(true);
        });
}

void UISaveLoad::ChooseChapter(int num, bool animate) {
    // Stored before any fade, so starting the game in the middle of a swap loads the newly chosen
    // chapter, not the one still on screen.
    chapterNum = num;
    const size_t index = static_cast<size_t>(num - kFirstChapter);
    engine::Image* picture = image_Chapter.Get();
    engine::Text* blurb = text_ChapterContent.Get();
    // Picture and text are checked separately, so a chapter lacking one of them still updates the
    // other. The lambda holds a raw this, so the delayed callback below calls it only after its
    // Ref has proved the panel alive.
    auto show = [this, index] {
        if (engine::Image* p = image_Chapter.Get(); p && index < chapterSprites.size())
            p->sprite(chapterSprites[index]);
        if (engine::Text* b = text_ChapterContent.Get(); b && index < chapterContents.size())
            b->text(chapterContents[index]);
    };
    if (!animate) {
        // Running fades are stopped first, since they would otherwise go on changing the colour
        // and dissolve values set here.
        if (blurb) engine::Tweens::Kill(*blurb);
        if (picture) engine::Tweens::Kill(*picture);
        show();
        if (picture && picture->material()) picture->material()->SetFloat(kDissolve, 1.0f);
        if (blurb) blurb->color(engine::Color::Black());
        return;
    }
    if (blurb) engine::Tweens::Fade(*blurb, 0.0f, kChapterSwap);
    if (!picture) {
        show();
        return;
    }
    // The swap happens at dissolve 0, when the old picture is gone. Fading out and in each take
    // kChapterSwap, so the whole change lasts twice that.
    engine::Tweens::MaterialFloat(*picture, kDissolve, 0.0f, kChapterSwap)
        .OnComplete([ref = engine::Ref<UISaveLoad>(this), show] {
            UISaveLoad* self = ref.Get();
            if (!self) return;
            show();
            if (engine::Text* b = self->text_ChapterContent.Get()) engine::Tweens::Fade(*b, 1.0f, kChapterSwap);
            if (engine::Image* p = self->image_Chapter.Get())
                engine::Tweens::MaterialFloat(*p, kDissolve, 1.0f, kChapterSwap);
        });
}

void UISaveLoad::BTN_OpenChapter(int num) {
    // The upper bound is exclusive: kFirstChapter + kChapterCount is already one past the last
    // chapter.
    if (num < kFirstChapter || num >= kFirstChapter + kChapterCount) {
        engine::Log::Warning("UISaveLoad: there is no chapter save " + std::to_string(num));
        return;
    }
    ChooseChapter(num, true);
}

void UISaveLoad::BTN_LoadChapterData() {
    if (!SaveManager::InstallHasChapter(chapterNum)) {
        engine::Log::Error("UISaveLoad: the install carries no chapter save " + std::to_string(chapterNum));
        return;
    }
    // A chapter save is named by its plain number, so chapter 3 loads the save "3".
    StartGameWith(std::to_string(chapterNum));
}

void UISaveLoad::StartGameWith(const std::string& name) {
    if (ButtonsManagerSaveLoad* navigator = btnsMgrSaveLoad.Get()) navigator->enabled(false);
    // The name must be in place before the game ends or the lobby starts, because neither call
    // below is given it.
    SaveManager::Instance().currentDataName = name;
    if (!isInLobby) {
        GameManager::Instance().GameOver(2);
        return;
    }
    if (onLobbyStart)
        onLobbyStart();
    else
        engine::Log::Error("UISaveLoad: the lobby gave no start for save " + name);
}

void UISaveLoad::BTN_ShowPage(int index) {
    // Clicking the page already shown does nothing, since the refresh isn't forced.
    ShowPage(index, true, false);
}

void UISaveLoad::BTN_SelectPage(int dir) {
    // Stepping past either end is turned down by ShowPage's range check, which leaves the page as
    // it was.
    ShowPage(currentPage + dir, true, false);
}

void UISaveLoad::BTN_DeleteData(UISaveLoadItem& item) {
    if (!SaveManager::Instance().Delete(item.currentTitle)) return; // logged; the slot keeps its save
    item.Init(item.currentTitle, nullptr);
    // The wobble loops without end, so it has to be killed explicitly. Straightening comes
    // afterwards, or the tween could tilt the emptied slot again.
    engine::Tweens::Kill(item.transform());
    item.transform().localRotation(engine::Quat::Identity());
}

// On the way out onLobbyClosed runs first, from inside CloseUIBase, and onLobbyBack follows it.
void UISaveLoad::BTN_LobbyQuite() {
    for (const engine::Ref<UISaveLoadItem>& ref : items)
        if (UISaveLoadItem* item = ref.Get()) engine::Tweens::Kill(item->transform());
    CloseUIBase();
    if (onLobbyBack) onLobbyBack();
}

void UISaveLoad::BTN_Quitebutton() {
    // In delete mode quitting only leaves that mode, by clicking the load tab at index 1. A second
    // press then closes the panel.
    if (isSave == SaveLoadType::Delete) {
        if (triggerButtons.size() > 1)
            if (UIButtonChoose* load = triggerButtons[1].Get()) load->PointerClick();
        return;
    }
    BTN_LobbyQuite();
}

void UISaveLoad::BTN_GameQuite() {
    for (const engine::Ref<UISaveLoadItem>& ref : items)
        if (UISaveLoadItem* item = ref.Get()) engine::Tweens::Kill(item->transform());
    GameSettingManager::Instance().OpenModule(); // the menu comes back and closes this panel
}

// Shared by the close control and the pad's cancel, so both follow the same rules for the lobby
// and the running game.
void UISaveLoad::BTN_Close() {
    if (isInLobby)
        BTN_Quitebutton();
    else
        BTN_GameQuite();
}

std::shared_ptr<const save::GameSaveData> UISaveLoad::RefeshItemData(const std::string& num) {
    return SaveManager::Instance().LoadData(num);
}

// Handlers are added, not replaced, so this must run once per panel: a second call would make
// every click act twice.
void UISaveLoad::WireControls() {
    const engine::Ref<UISaveLoad> self(this);
    for (size_t i = 0; i < triggerButtons.size(); ++i)
        if (UIButtonChoose* tab = triggerButtons[i].Get()) {
            // The chapter tab needs its own handler because BTN_SetState rejects the chapter mode.
            if (i == static_cast<size_t>(SaveLoadType::chapter))
                tab->clickEvent += [self] {
                    if (UISaveLoad* p = self.Get()) p->BTN_ActiveLoadChapter();
                };
            else
                tab->clickEvent += [self, state = static_cast<int>(i)] {
                    if (UISaveLoad* p = self.Get()) p->BTN_SetState(state);
                };
        }
    if (engine::SceneObject* buttons = pages.Get())
        for (size_t i = 0; i < buttons->childCount(); ++i)
            if (engine::SceneObject* child = buttons->GetChild(i))
                if (auto* button = child->GetComponent<engine::Button>())
                    button->onClick += [self, page = static_cast<int>(i) + 1] {
                        if (UISaveLoad* p = self.Get()) p->BTN_ShowPage(page);
                    };
    const std::pair<engine::Button*, int> arrows[] = {{leftPage.Get(), -1}, {rightPage.Get(), 1}};
    for (const auto& [arrow, dir] : arrows)
        if (arrow)
            arrow->onClick += [self, dir] {
                if (UISaveLoad* p = self.Get()) p->BTN_SelectPage(dir);
            };
    if (UIButtonChooseGroup* list = storyList.Get())
        for (size_t i = 0; i < list->choiseitems.size(); ++i)
            if (UIButtonChoose* entry = list->choiseitems[i].Get())
                entry->clickEvent += [self, num = kFirstChapter + static_cast<int>(i)] {
                    if (UISaveLoad* p = self.Get()) p->BTN_OpenChapter(num);
                };
    if (UIButtonChoose* start = loadChapter.Get())
        start->clickEvent += [self] {
            if (UISaveLoad* p = self.Get()) p->BTN_LoadChapterData();
        };
    for (const engine::Ref<UISaveLoadItem>& ref : items)
        if (UISaveLoadItem* item = ref.Get()) {
            item->panel = self;
            if (engine::Button* cross = item->btn_close.Get())
                cross->onClick += [self, itemRef = ref] {
                    // Both the panel and the item are checked, since either may be gone by the
                    // time the cross is clicked.
                    UISaveLoad* p = self.Get();
                    UISaveLoadItem* it = itemRef.Get();
                    if (p && it) p->BTN_DeleteData(*it);
                };
        }
    if (ButtonsManagerSaveLoad* navigator = btnsMgrSaveLoad.Get()) {
        navigator->saveLoad = self;
        // The pad's cancel is the close control.
        navigator->cancleEvent += [self] {
            if (UISaveLoad* p = self.Get()) p->BTN_Close();
        };
    }
}

void UISaveLoad::OnTemplateReady() {
    // The panel is made hidden, so this runs where Awake would not yet.
    Instance = engine::Ref<UISaveLoad>(this);
    WireControls();
    const std::pair<const char*, void (UISaveLoad::*)()> methods[] = {{"BTN_LobbyQuite", &UISaveLoad::BTN_LobbyQuite},
                                                                      {"BTN_Quitebutton", &UISaveLoad::BTN_Quitebutton},
                                                                      {"BTN_GameQuite", &UISaveLoad::BTN_GameQuite},
                                                                      {"BTN_Close", &UISaveLoad::BTN_Close}};
    // Registers the closing methods under their text names. Renaming an entry breaks whatever
    // refers to it by that string.
    for (const auto& [name, method] : methods)
        RegisterMethod(name, [this, method] { (this->*method)(); });
}

void UISaveLoad::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    isInLobby = f.Bool("isInLobby", false);
    f.Bind("panel", panel);
    f.Bind("root", root);
    f.Bind("leftPage", leftPage);
    f.Bind("rightPage", rightPage);
    f.BindList("items", items);
    f.BindList("triggerButtons", triggerButtons);
    f.Bind("deleteButton", deleteButton);
    f.Bind("pages", pages);
    f.Bind("pageMark", pageMark);
    f.Bind("topMask", topMask);
    f.Bind("btnsGroup", btnsGroup);
    f.Bind("btnsMgrSaveLoad", btnsMgrSaveLoad);
    f.Bind("saveLoadContent", saveLoadContent);
    f.Bind("loadChapterContent", loadChapterContent);
    f.Bind("button_LoadChapter", button_LoadChapter);
    f.Bind("image_Chapter", image_Chapter);
    // The sprites are appended one at a time, so the list is emptied first to keep a repeated read
    // from doubling it.
    chapterSprites.clear();
    // An empty path still adds a null entry, so later sprites keep their index: the sprite for
    // chapter kFirstChapter + 2 must stay at position 2, next to its text in chapterContents.
    for (const std::string& path : f.StringList("chapterSprites"))
        chapterSprites.push_back(path.empty() ? nullptr : engine::Resources::LoadSprite(path));
    f.Bind("text_ChapterContent", text_ChapterContent);
    chapterContents = f.StringList("chapterContents");
    f.Bind("loadChapter", loadChapter);
    f.Bind("teach", teach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
    f.Bind("storyList", storyList);
}

} // namespace game
