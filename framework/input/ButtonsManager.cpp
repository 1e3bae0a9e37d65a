/*
 * Moves a current item around a list of linked buttons from the active controller's direction, and
 * passes the controller focus between managers. Each frame Navigate feeds the direction filter,
 * handles the first press, then hands over to the eight-direction or the straight move; both end
 * in MoveTo and the virtual Select. The focus lives in the static lastButtonMgr, which OnEnable
 * takes and OnDisable gives back. The base step does not check the focus itself, and navigation
 * does nothing until filteredDirection exists.
 */
#include "framework/input/ButtonsManager.h"

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/scene/SceneObject.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIItem.h"

namespace game {

using engine::Direction;

void ButtonsManager::SetUp() {
    LinkRing();
}

// Adding n before subtracting keeps the unsigned index from wrapping: with n = 3 and i = 0, up is
// (0 + 3 - 1) % 3 = 2. An empty list never enters the loop, so there is no modulo by zero, and a
// single item links to itself.
void ButtonsManager::LinkRing() {
    const size_t n = canUseButons.size();
    for (size_t i = 0; i < n; ++i) {
        ButtonItem* item = canUseButons[i].Get();
        if (!item) continue;
        item->selectUp = canUseButons[(i + n - 1) % n];
        item->selectDown = canUseButons[(i + 1) % n];
    }
}

// Overrides that need the item being left must read currentBtn before calling this, since it is
// replaced here.
void ButtonsManager::Select(ButtonItem& btn) {
    PlayMenuSound(enterSFXID);
    currentBtn = engine::Ref<ButtonItem>(btn);
}

void ButtonsManager::Step() {
    Navigate();
}

void ButtonsManager::InitButton() {
    if (!hasButton) return;
    ButtonItem* first = canUseButons.empty() ? nullptr : canUseButons.front().Get();
    if (!first) {
        engine::Log::Info("ButtonsManager: " + owner().name() + " has no button to select");
        return;
    }
    Select(*first);
}

void ButtonsManager::PlayMenuSound(int id) {
    if (id != 0) SoundManager::Instance().PlaySound(SoundType::Menu, id, false, false);
}

void ButtonsManager::OnEnable() {
    ButtonsManager* previous = lastButtonMgr.Get();
    if (previous == this) return; // enabled again while it still holds the focus: nothing to hand over
    if (previous) {
        // A game button (UIButtonChoose, a UIItem) loses its hover look with the focus.
        if (ButtonItem* current = previous->currentBtn.Get())
            if (auto* item = dynamic_cast<UIItem*>(current->button.Get())) item->PointerExit();
        // The manager losing the focus forgets its position, so when it gets the focus back the
        // next press starts again from its first item.
        previous->currentBtn.Reset();
    }
    _lastbuttonMgr = engine::Ref<ButtonsManager>(previous);
    lastButtonMgr = engine::Ref<ButtonsManager>(this);
    currentBtn.Reset();
}

// Without a remembered predecessor the focus stays with this manager even while it is disabled,
// which is the case OnEnable returns early for.
void ButtonsManager::OnDisable() {
    if (!_lastbuttonMgr) return;
    lastButtonMgr = _lastbuttonMgr;
    _lastbuttonMgr.Reset();
}

void ButtonsManager::Navigate() {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    controllerAttached = device.attached();
    if (!controllerAttached || !filteredDirection) return;
    engine::DirectionFilter& filter = *filteredDirection;
    // The filter is updated before any query, as the pressed, held and released answers below
    // belong to this frame.
    filter.Update(device.direction(), engine::Time::deltaTime());

    if (hasButton && filter.WasPressed() && !currentBtn) {
        // First press: item 0, or the one below it when item 0 is hidden. Either may be missing.
        ButtonItem* first = canUseButons.empty() ? nullptr : canUseButons.front().Get();
        if (!first) return;
        if (!first->IsHidden()) {
            Select(*first);
        } else if (ButtonItem* below = first->selectDown.Get()) {
            Select(*below);
        }
        // The first press is used up by the selection, so the same press does not also move on
        // from item 0.
        return;
    }
    if (filter.WasReleased()) state = false;
    if (isAllDirection)
        MoveAllDirection();
    else
        MoveStraight();
}

void ButtonsManager::MoveAllDirection() {
    if (state) return;
    const engine::DirectionFilter& filter = *filteredDirection;
    using Link = engine::Ref<ButtonItem> ButtonItem::*;
    // Diagonals count while held, straight moves only on the frame they are pressed.
    struct Test {
        Direction direction;
        bool held;
        Link link;
    };
    // The loop acts on the first entry that matches, so the diagonals are tried before the
    // straight directions. A match without a link ends the search and leaves state false.
    static constexpr Test kTests[] = {
        {Direction::UpLeft, true, &ButtonItem::selectUpLeft},
        {Direction::UpRight, true, &ButtonItem::selectUpRight},
        {Direction::DownLeft, true, &ButtonItem::selectDownLeft},
        {Direction::DownRight, true, &ButtonItem::selectDownRight},
        {Direction::Up, false, &ButtonItem::selectUp},
        {Direction::Down, false, &ButtonItem::selectDown},
        {Direction::Left, false, &ButtonItem::selectLeft},
        {Direction::Right, false, &ButtonItem::selectRight},
    };
    for (const Test& test : kTests) {
        if (!(test.held ? filter.IsHeld(test.direction) : filter.WasPressed(test.direction))) continue;
        ButtonItem* current = currentBtn.Get();
        if (!hasButton || !current) return;
        ButtonItem* target = (current->*test.link).Get();
        if (!target) return;
        // Set before the move, so the press is spent even when MoveTo meets a hidden dead end and
        // keeps the current item.
        state = true;
        MoveTo(*target, test.link);
        return;
    }
}

void ButtonsManager::MoveStraight() {
    const engine::DirectionFilter& filter = *filteredDirection;
    // Horizontal mode only changes which directions are read. It still follows selectUp and
    // selectDown, because those are the links LinkRing fills.
    const Direction back = isHorizontal ? Direction::Left : Direction::Up;
    const Direction forward = isHorizontal ? Direction::Right : Direction::Down;
    engine::Ref<ButtonItem> ButtonItem::*link = nullptr;
    if (filter.WasPressed(back))
        link = &ButtonItem::selectUp;
    else if (filter.WasPressed(forward))
        link = &ButtonItem::selectDown;
    if (!link || !hasButton) return;
    ButtonItem* current = currentBtn.Get();
    if (!current) return;
    if (ButtonItem* target = (current->*link).Get()) MoveTo(*target, link);
}

// The member pointer lets the same direction be followed again from the target. In a ring of two
// with item 1 hidden, down from item 0 reaches item 1, whose own selectDown is item 0, so item 0
// is selected again.
void ButtonsManager::MoveTo(ButtonItem& target, engine::Ref<ButtonItem> ButtonItem::*link) {
    if (!target.IsHidden()) {
        Select(target);
        return;
    }
    // At most one hidden item is skipped; a hidden item without a further neighbour keeps the current one.
    if (ButtonItem* beyond = (target.*link).Get()) Select(*beyond);
}

void ButtonsManager::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    enterSFXID = f.Int("enterSFXID", 0);
    clickSFXID = f.Int("clickSFXID", 0);
    autoClose = f.Bool("autoClose", false);
    isHorizontal = f.Bool("isHorizontal", false);
    isAllDirection = f.Bool("isAllDirection", false);
    f.BindList("canUseButons", canUseButons);
}

} // namespace game
