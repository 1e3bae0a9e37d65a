/*
 * Turns pad input into focus moves, clicks, tab changes and paging on the save/load panel. Step is
 * the entry point: it returns early while something else has the say, then lets Navigate move the
 * focus and hands the buttons to ReadButtons. Select and ClearSelect keep the pointer look of the
 * focused control in step with currentBtn, and `type` decides what a control or button does. Tabs
 * are changed by clicking the panel's own tab buttons, so pad and mouse share one path.
 */
#include "frontend/save/ButtonsManagerSaveLoad.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/DirectionFilter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/input/ControllerButtons.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "frontend/save/UISaveLoadItem.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

// Neighbours of the five cards (up, down, left, right, up-left, up-right, down-left, down-right); -1 none.
constexpr int kSlotGraph[5][8] = {
    {-1, 2, -1, 1, -1, -1, -1, 2}, {-1, 2, 0, -1, -1, -1, 2, -1}, {1, 3, -1, -1, 0, 1, 3, 4},
    {2, -1, -1, 4, -1, 2, -1, -1}, {2, -1, 3, -1, 2, -1, -1, -1},
};
// Same order as the columns of kSlotGraph, so column n of a row fills link n. Reordering one
// without the other would send the focus in wrong directions.
constexpr engine::Ref<ButtonItem> ButtonItem::*kLinks[8] = {
    &ButtonItem::selectUp,     &ButtonItem::selectDown,    &ButtonItem::selectLeft,     &ButtonItem::selectRight,
    &ButtonItem::selectUpLeft, &ButtonItem::selectUpRight, &ButtonItem::selectDownLeft, &ButtonItem::selectDownRight,
};

// Positions in the tab group's choiseitems, used by ClickTab as plain indices.
constexpr int kSaveTab = 0;
constexpr int kLoadTab = 1;
constexpr int kChapterTab = 2;
constexpr int kDeleteTab = 3;

// The cross's picture in one of its button's looks.
void ShowCross(UISaveLoadItem& item, bool highlighted) {
    // Without focus the cross wears its pressed sprite, with focus the highlighted one. If the
    // button, its image or the sprite is missing, the picture stays as it is.
    engine::Button* cross = item.btn_close.Get();
    if (!cross) return;
    auto* image = dynamic_cast<engine::Image*>(cross->targetGraphic());
    const engine::SpriteState& sprites = cross->spriteState();
    const std::shared_ptr<engine::Sprite>& sprite = highlighted ? sprites.highlightedSprite : sprites.pressedSprite;
    if (image && sprite) image->sprite(sprite);
}

} // namespace

// Both handlers capture this, so the tokens are kept and OnDestroy unsubscribes them; a pad event
// after that would otherwise call into a destroyed object.
void ButtonsManagerSaveLoad::Awake() {
    ButtonsManager::Awake();
    m_attachToken = engine::Controllers::onAttached += [this](const engine::ControllerDevice& d) { OnAttached(d); };
    m_detachToken = engine::Controllers::onDetached += [this](const engine::ControllerDevice& d) { OnDetached(d); };
}

void ButtonsManagerSaveLoad::OnDestroy() {
    engine::Controllers::onAttached.Unsubscribe(m_attachToken);
    engine::Controllers::onDetached.Unsubscribe(m_detachToken);
    ButtonsManager::OnDestroy();
}

// Reuses a ButtonItem already on the control, since the lists are rebuilt whenever the mode
// changes and would otherwise pile up components. The back references are set again each time.
ButtonItem* ButtonsManagerSaveLoad::Wrap(engine::Behaviour& control) {
    ButtonItem* item = control.owner().GetComponent<ButtonItem>();
    if (!item) item = &control.owner().AddComponent<ButtonItem>();
    item->button = engine::Ref<engine::Behaviour>(&control);
    item->btnmgr = engine::Ref<ButtonsManager>(this);
    return item;
}

// The direction filter and hasButton are renewed on every call, even when the mode is unchanged
// and the graph is kept.
void ButtonsManagerSaveLoad::InitButtonItems(SaveLoadType mode) {
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    hasButton = true;
    if (mode == type) return;
    // Must run before type changes: ClearSelect looks at the old mode to decide whether a cross
    // has to go back to its unfocused look.
    ClearSelect();
    type = mode;
    canUseButons.clear();
    for (const engine::Ref<UISaveLoadItem>& ref : uiSaveLoadItems) {
        UISaveLoadItem* slot = ref.Get();
        // A missing card keeps its place as an empty entry, because the position in this list is
        // the row number in kSlotGraph. Dropping it would shift the neighbours of the cards after
        // it.
        canUseButons.emplace_back(slot ? Wrap(*slot) : nullptr);
    }
    for (size_t i = 0; i < canUseButons.size() && i < std::size(kSlotGraph); ++i) {
        ButtonItem* node = canUseButons[i].Get();
        if (!node) continue;
        for (size_t link = 0; link < std::size(kLinks); ++link) {
            const int to = kSlotGraph[i][link];
            // Links are set once the list is complete, as they also point forward. For card 0,
            // down gives card 2 and right card 1; a -1 or a target beyond the list clears the
            // link, so none from an earlier layout survives.
            node->*kLinks[link] =
                to >= 0 && static_cast<size_t>(to) < canUseButons.size() ? canUseButons[to] : engine::Ref<ButtonItem>();
        }
    }
}

// Missing entries are dropped here, unlike in slot mode, since a ring depends on order and not on
// fixed positions. The old links are cleared before the ring is closed. `type` is left as it
// stands.
void ButtonsManagerSaveLoad::InitButtonItems(const std::vector<engine::Ref<UIButtonChoose>>& buttons) {
    ClearSelect();
    canUseButons.clear();
    for (const engine::Ref<UIButtonChoose>& ref : buttons)
        if (UIButtonChoose* entry = ref.Get()) canUseButons.emplace_back(Wrap(*entry));
    // A ring: only up and down lead anywhere.
    for (const engine::Ref<ButtonItem>& ref : canUseButons)
        if (ButtonItem* node = ref.Get())
            for (engine::Ref<ButtonItem> ButtonItem::*link : kLinks)
                (node->*link).Reset();
    LinkRing();
}

// Takes the pointer look off the focused control before forgetting it. With nothing focused it
// does nothing more than reset the reference, so it can be called repeatedly.
void ButtonsManagerSaveLoad::ClearSelect() {
    ButtonItem* current = currentBtn.Get();
    if (current) {
        engine::Behaviour* control = current->button.Get();
        if (auto* slot = dynamic_cast<UISaveLoadItem*>(control)) {
            slot->PointerExit();
            if (type == SaveLoadType::Delete) ShowCross(*slot, false);
        } else if (auto* entry = dynamic_cast<UIButtonChoose*>(control)) {
            entry->PointerExit();
        }
    }
    currentBtn.Reset();
}

// The previous control loses its look first, while currentBtn still refers to it.
void ButtonsManagerSaveLoad::Select(ButtonItem& btn) {
    ClearSelect();
    ButtonsManager::Select(btn);
    engine::Behaviour* control = btn.button.Get();
    if (auto* slot = dynamic_cast<UISaveLoadItem*>(control)) {
        slot->PointerEnter();
        if (type == SaveLoadType::Delete) ShowCross(*slot, true);
    } else if (auto* entry = dynamic_cast<UIButtonChoose*>(control)) {
        // Focusing a chapter entry chooses it.
        entry->PointerEnter();
        entry->PointerClick();
    }
}

// Shows or hides the hints at once, without the fade used when a pad comes or goes while the panel
// is in use.
void ButtonsManagerSaveLoad::SetUp() {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    UISaveLoad* panel = saveLoad.Get();
    engine::CanvasGroup* teach = panel ? panel->teach.Get() : nullptr;
    if (!teach) return;
    if (device.attached()) {
        ShowHintsFor(device);
        teach->alpha(1.0f);
    } else {
        teach->alpha(0.0f);
    }
}

bool ButtonsManagerSaveLoad::ControllerMenu() const {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    return device.attached() && device.WasPressed(engine::ControllerButton::Menu);
}

// In the game with an all-clear save the tabs go save, load, chapter and back to save; without
// one, just save and load alternate. The lobby never leads to the save tab: it swaps load and
// chapter, or stays on load without an all-clear save. Delete and Null give -1, which ClickTab
// ignores.
int ButtonsManagerSaveLoad::Action3Tab(bool inLobby, bool allClear, SaveLoadType mode) {
    if (mode == SaveLoadType::Delete || mode == SaveLoadType::Null) return -1;
    if (inLobby) {
        if (!allClear) return kLoadTab;
        return mode == SaveLoadType::load ? kChapterTab : kLoadTab;
    }
    if (mode == SaveLoadType::save) return kLoadTab;
    if (allClear && mode == SaveLoadType::load) return kChapterTab;
    return kSaveTab;
}

void ButtonsManagerSaveLoad::ClickTab(int index) {
    UISaveLoad* panel = saveLoad.Get();
    UIButtonChooseGroup* tabs = panel ? panel->btnsGroup.Get() : nullptr;
    // The negative test comes before the cast, since -1 as size_t would become a huge index.
    if (!tabs || index < 0 || static_cast<size_t>(index) >= tabs->choiseitems.size()) return;
    if (UIButtonChoose* tab = tabs->choiseitems[index].Get()) tab->PointerClick();
}

void ButtonsManagerSaveLoad::Step() {
    ButtonsManager* focus = lastButtonMgr.Get();
    // If the navigator that held the focus has been switched off, the focus comes back here;
    // otherwise the pad would stay tied to a hidden panel.
    if (focus && focus != this && !focus->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    UISaveLoad* panel = saveLoad.Get();
    if (!HasFocus() || !owner().activeInHierarchy()) return;
    if (panel && panel->root && engine::Tweens::IsTweening(*panel->root.Get())) return;
    // While the confirm dialog asks, the pad answers it and nothing under it.
    if (GameSettingManager::HasInstance())
        if (const UIGameSettingDialog* dialog = GameSettingManager::Instance().uiSettingDialog.Get();
            dialog && dialog->isactive)
            return;
    Navigate();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (!device.attached()) return;
    ReadButtons(device);
}

void ButtonsManagerSaveLoad::ReadButtons(const engine::ControllerDevice& device) {
    UISaveLoad* panel = saveLoad.Get();
    if (ConfirmPressed(device)) {
        if (ButtonItem* current = currentBtn.Get()) {
            current->PointerClick();
            engine::Behaviour* control = current->button.Get();
            if (auto* slot = dynamic_cast<UISaveLoadItem*>(control)) {
                // In delete mode a card is not clicked itself; its cross is pressed, and only
                // while visible, so confirming on a card without one deletes nothing.
                if (panel && panel->isSave == SaveLoadType::Delete) {
                    engine::Button* cross = slot->btn_close.Get();
                    if (cross && cross->owner().activeInHierarchy()) cross->Press();
                } else {
                    slot->PointerClick();
                }
            } else if (dynamic_cast<UIButtonChoose*>(control) && panel) {
                // The focused entry was already chosen by Select, so confirm goes to the separate
                // start button.
                if (UIButtonChoose* start = panel->loadChapter.Get()) {
                    start->PointerEnter();
                    start->PointerClick();
                }
            }
        }
        confirmEvent.Invoke();
        if (!isActiveAndEnabled()) return; // a start switched the navigator off
    }
    if (CancelPressed(device) && !autoClose) cancleEvent.Invoke();
    if (!panel) return;
    // When leaving delete mode, the numeric value of oriType serves as the tab index, so
    // SaveLoadType and the tab order have to agree.
    if (ControllerMenu()) ClickTab(type == SaveLoadType::Delete ? static_cast<int>(panel->oriType) : kDeleteTab);
    if (device.WasPressed(engine::ControllerButton::Action3)) {
        const int tab = Action3Tab(panel->isInLobby, UISaveLoad::HasAllClear(), type);
        ClickTab(tab);
        // In the game, opening the chapter tab focuses the first entry, and Select chooses it at
        // the same time.
        if (tab == kChapterTab && !panel->isInLobby && !canUseButons.empty())
            if (ButtonItem* first = canUseButons.front().Get()) Select(*first);
    }
    if (type == SaveLoadType::chapter) return;
    int step = 0;
    if (device.WasPressed(engine::ControllerButton::RB))
        step = 1;
    else if (device.WasPressed(engine::ControllerButton::LB))
        step = -1;
    if (step == 0) return;
    ClearSelect();
    // The page is clamped, not wrapped: on page 1 a step of -1 gives 0 and becomes 1 again. The
    // focus is dropped before the cards change their content. RB wins if both bumpers are pressed.
    panel->BTN_ShowPage(std::clamp(panel->currentPage + step, 1, UISaveLoad::maxPage));
}

void ButtonsManagerSaveLoad::ShowHintsFor(const engine::ControllerDevice& device) {
    UISaveLoad* panel = saveLoad.Get();
    if (!panel) return;
    // Needed because the fade in OnDetached ends by switching this object off.
    if (engine::CanvasGroup* teach = panel->teach.Get()) teach->owner().SetActive(true);
    const bool ps4 = device.isPlayStationStyle();
    if (engine::SceneObject* ds4 = panel->ds4teach.Get()) ds4->SetActive(ps4);
    if (engine::SceneObject* xbox = panel->xboxteach.Get()) xbox->SetActive(!ps4);
}

void ButtonsManagerSaveLoad::OnAttached(const engine::ControllerDevice& device) {
    UISaveLoad* panel = saveLoad.Get();
    engine::CanvasGroup* teach = panel ? panel->teach.Get() : nullptr;
    if (!teach) return;
    // A fade-out may still be running from a pad that was just removed; it is stopped so the two
    // fades do not pull the alpha in opposite directions.
    engine::Tweens::Kill(*teach);
    ShowHintsFor(device);
    engine::Tweens::Fade(*teach, 1.0f, kHintFade);
}

void ButtonsManagerSaveLoad::OnDetached(const engine::ControllerDevice&) {
    UISaveLoad* panel = saveLoad.Get();
    engine::CanvasGroup* teach = panel ? panel->teach.Get() : nullptr;
    if (!teach) return;
    engine::Tweens::Kill(*teach);
    // The callback holds a Ref and not the raw pointer, since the panel can be gone before the
    // half second is over.
    engine::Tweens::Fade(*teach, 0.0f, kHintFade).OnComplete([ref = engine::Ref<engine::CanvasGroup>(teach)] {
        if (engine::CanvasGroup* group = ref.Get()) group->owner().SetActive(false);
    });
}

void ButtonsManagerSaveLoad::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("uiSaveLoadItems", uiSaveLoadItems);
}

} // namespace game
