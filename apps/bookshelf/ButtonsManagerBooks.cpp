/*
 * Turns pad input into calls on UIBookShelf. InitButtons builds the ring from the books that are
 * shown, Select pulls the focused book out through the shelf, and Step reads or leaves on a button
 * press. The shelf owns the movement of the books and its castState holds input back here, while
 * this class writes the shelf's lastTarget and lastItem. Pads that come and go switch the shelf's
 * hints.
 */
#include "apps/bookshelf/ButtonsManagerBooks.h"

#include "apps/bookshelf/UIBookShelf.h"
#include "apps/bookshelf/UIBookShelfItem.h"
#include "apps/forum/ButtonsManagerBBSList.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/DirectionFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/input/ButtonItem.h"
#include "framework/input/ControllerButtons.h"
#include "framework/modules/ModuleTypes.h"
#include "stage/chat/ChatManager.h"

namespace game {

void ButtonsManagerBooks::Awake() {
    ButtonsManager::Awake();
    // The handlers capture a raw `this`, so the tokens are kept for OnDestroy; a subscription that
    // outlived this object would call into freed memory.
    m_attached =
        engine::Controllers::onAttached.Subscribe([this](const engine::ControllerDevice& d) { OnAttached(d); });
    m_detached =
        engine::Controllers::onDetached.Subscribe([this](const engine::ControllerDevice& d) { OnDetached(d); });
}

void ButtonsManagerBooks::OnDestroy() {
    engine::Controllers::onAttached.Unsubscribe(m_attached);
    engine::Controllers::onDetached.Unsubscribe(m_detached);
    ButtonsManager::OnDestroy();
}

void ButtonsManagerBooks::OnEnable() {
    ButtonsManager::OnEnable();
    InitButtons(); // books unlocked while the shelf was closed join the ring
}

bool ButtonsManagerBooks::canSelect(const UIBookShelfItem& btn) const {
    const engine::SceneObject& object = btn.owner();
    const engine::SceneObject* parent = object.parent();
    // Tests the book's own flag and its parent's, not the whole hierarchy, so a hidden object
    // higher up does not empty the ring. A book without a parent passes on its own flag.
    return object.activeSelf() && (!parent || parent->activeSelf());
}

void ButtonsManagerBooks::InitButtons() {
    canUseButons.clear();
    for (const engine::Ref<UIBookShelfItem>& ref : buttons) {
        UIBookShelfItem* book = ref.Get();
        if (!book || !canSelect(*book)) continue;
        ButtonItem* item = book->owner().GetComponent<ButtonItem>();
        // An existing ButtonItem is reused, so repeated rebuilds do not pile up components on a
        // book.
        if (!item) item = &book->owner().AddComponent<ButtonItem>();
        item->button = engine::Ref<engine::Behaviour>(book);
        item->btnmgr = engine::Ref<ButtonsManager>(this);
        canUseButons.emplace_back(item);
    }
    hasButton = !canUseButons.empty();
    // Linked once the list is complete. With books 1 and 2 in the ring, two moves to the right
    // from book 1 lead back to book 1.
    LinkRing();
    // No book has focus after a rebuild, so confirm reads nothing until a move has selected one.
    currentBtn.Reset();
    if (UIBookShelf* shelf = uibookShelf.Get()) {
        shelf->lastTarget.Reset();
        shelf->lastItem.Reset();
    }
}

void ButtonsManagerBooks::SetUp() {
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    if (buttons.empty()) return;
    if (canUseButons.empty()) InitButtons();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (UIBookShelf* shelf = uibookShelf.Get()) {
        ShowControllerHint(shelf->teach.Get(), device.attached(), true);
        if (device.attached())
            PickHintVariant(shelf->ds4teach.Get(), shelf->xboxteach.Get(), device.isPlayStationStyle());
    }
}

void ButtonsManagerBooks::OnAttached(const engine::ControllerDevice& device) {
    UIBookShelf* shelf = uibookShelf.Get();
    if (!shelf) return;
    ShowControllerHint(shelf->teach.Get(), true, false);
    PickHintVariant(shelf->ds4teach.Get(), shelf->xboxteach.Get(), device.isPlayStationStyle());
}

void ButtonsManagerBooks::OnDetached(const engine::ControllerDevice&) {
    if (UIBookShelf* shelf = uibookShelf.Get()) ShowControllerHint(shelf->teach.Get(), false, false);
}

void ButtonsManagerBooks::Select(ButtonItem& btn) {
    currentBtn = engine::Ref<ButtonItem>(btn);
    PlayMenuSound(enterSFXID);
    UIBookShelf* shelf = uibookShelf.Get();
    engine::SceneObject* collider = btn.owner().GetChild(0);
    // PullOut climbs from the collider, the book's first child, to the book. HoverBook would not
    // do here: it reads the book when it gets the same collider twice.
    if (shelf && collider) shelf->PullOut(collider);
}

void ButtonsManagerBooks::Step() {
    ButtonsManager* holder = lastButtonMgr.Get();
    // Focus is taken over from a manager that is hidden; a visible holder keeps it, and an empty
    // one is left as it is.
    if (holder && holder != this && !holder->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    UIBookShelf* shelf = uibookShelf.Get();
    const bool chat = ChatManager::HasInstance() && ChatManager::Instance().moduleState() != ModuleState::Shutdown;
    if (!HasFocus() || !owner().activeInHierarchy() || chat || (shelf && shelf->castState)) return;
    Navigate();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    // Read after Navigate, which can change the focus in this same step.
    ButtonItem* current = currentBtn.Get();
    auto* book = current ? dynamic_cast<UIBookShelfItem*>(current->button.Get()) : nullptr;
    if (ConfirmPressed(device) && book && shelf) {
        // The focused book is read, whether it is out or back on the shelf after an earlier read.
        shelf->lastTarget = engine::Ref<engine::SceneObject>(book->owner().GetChild(0));
        // ShowBook takes its book from lastItem, so this points it at the pad's focus whatever the
        // pointer touched last.
        shelf->lastItem = engine::Ref<UIBookShelfItem>(book);
        shelf->ShowBook();
        shelf->lastItem.Reset();
    } else if (CancelPressed(device) && !autoClose) {
        // UIBookShelf::Init subscribes the closing of the shelf to this event.
        cancleEvent.Invoke();
    }
}

void ButtonsManagerBooks::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("buttons", buttons);
    f.Bind("uibookShelf", uibookShelf);
    noNeedActive = f.Bool("noNeedActive", false);
}

} // namespace game
