/*
 * Keeps the unlocked books and moves them between three poses: in the shelf, pulled out and open.
 * A press travels from Update through Pick and PickRay to HoverBook, which either pulls a book out
 * or reads it; the pad enters further down, at PullOut or ShowBook. m_out names the book that is
 * out, while lastTarget and lastItem remember the last touch, and the two can differ. Every move
 * goes through Move, which can raise castState to hold further input until the book arrives.
 */
#include "apps/bookshelf/UIBookShelf.h"

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/bookshelf/ButtonsManagerBooks.h"
#include "apps/bookshelf/UIBookShelfPopup.h"
#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/data/DataManager.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/ui/PopupManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHover.h"
#include "story/choice/GuidanceManager.h"

namespace game {
namespace {

bool ChatRunning() {
    // Any state but Shutdown counts as running; without a manager there is no chat.
    return ChatManager::HasInstance() && ChatManager::Instance().moduleState() != ModuleState::Shutdown;
}

// A press of the primary button, or a touch that began, this frame.
bool PressedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (const engine::Input::Touch* touch = engine::Input::GetTouch(i);
            touch && touch->phase == engine::Input::TouchPhase::Began)
            return true;
    return false;
}

engine::Camera* StageCamera() {
    if (CameraManager::HasInstance())
        if (engine::Camera* cam = CameraManager::Instance().cam.Get()) return cam;
    return engine::Camera::main();
}

bool IsBookCollider(const engine::SceneObject& object) {
    // Searching backwards from position 0 makes this a prefix test: "Book3" passes, "MyBook" does
    // not.
    return object.name().rfind("Book", 0) == 0;
}

} // namespace

void UIBookShelf::Init() {
    UIBase::Init();
    unlockedBooks.clear();
    // Captures nothing and finds the manager when called, so the button and the pad's cancel can
    // share it.
    auto leave = [] { BookShelfManager::Instance().CloseModule(); };
    if (UIButtonChoose* b = closeButton.Get()) b->action = leave;
    if (ButtonsManagerBooks* pad = buttonsMgrBooks.Get()) pad->cancleEvent.Subscribe(leave);
}

void UIBookShelf::AddBook(int id, bool isload) {
    for (int unlocked : unlockedBooks)
        if (unlocked == id) return;
    const std::shared_ptr<data::BookList> record = DataManager<data::BookList>::GetData(id);
    // Checked before anything is stored, so an unknown id leaves the list and the count as they
    // were.
    if (!record) {
        engine::Log::Warning("UIBookShelf: no BookList record " + std::to_string(id) + "; no book unlocked");
        return;
    }
    unlockedBooks.push_back(id);
    AddBookItem(*record);
    ++count;
    // The badge gets the total, not the number of new books: with 3 and 5 unlocked and the badge
    // cleared by opening, unlocking 7 sets it to 3.
    if (!isload) PopupManager::Instance().SetPopupValue(PopupType::bookshelf, count > 0, count, true);
    // Comes after AddBookItem, because the ring takes in active books and the new one has just
    // been activated.
    if (ButtonsManagerBooks* pad = buttonsMgrBooks.Get()) pad->InitButtons();
    GuidanceManager::Instance().StartGuidance(GuidanceType::BookShelf);
}

void UIBookShelf::AddBookItem(const data::BookList& book) {
    for (const engine::Ref<UIBookShelfItem>& ref : books) {
        UIBookShelfItem* item = ref.Get();
        // The search goes on after a match, so every item with this id is shown.
        if (!item || item->id != book.id()) continue;
        item->owner().SetActive(true);
        item->InitBook(book);
    }
}

int UIBookShelf::outBook() const {
    const UIBookShelfItem* book = m_out.Get();
    return book ? book->id : -1;
}

void UIBookShelf::Update() {
    if (ChatRunning() || castState) return;
    // Runs before the press test so that the rest timer also advances on frames without a press.
    // It stands still while a chat runs or a book moves.
    if (PointerIdle()) return;
    if (!PressedThisFrame()) return;
    Pick(engine::Input::mousePosition());
}

bool UIBookShelf::PointerIdle() {
    if (!engine::Controllers::activeDevice().attached()) return false;
    const engine::Vec2 pointer = engine::Input::mousePosition();
    if (pointer == lastMousePos) {
        // Counting stops once past 0.3, so a long rest does not grow the number further. With
        // frames of 0.1 s, the second resting frame reaches 0.2 and the pointer is idle.
        if (mouseCD <= kIdleCount) mouseCD += engine::Time::deltaTime();
    } else {
        // A moved pointer counts from zero, so a press in this same frame is accepted.
        mouseCD = 0;
        controllerState = false;
    }
    lastMousePos = pointer;
    if (mouseCD < kIdlePointer) return false;
    controllerState = true; // the pad drives the shelf
    return true;
}

void UIBookShelf::Pick(engine::Vec2 screen) {
    if (const engine::Camera* cam = StageCamera()) PickRay(cam->ScreenPointToRay(screen));
}

void UIBookShelf::PickRay(const engine::Ray& through) {
    ray = through;
    rayhit = engine::Physics::Raycast(ray);
    engine::BoxCollider* collider = rayhit ? rayhit->collider.Get() : nullptr;
    if (collider && IsBookCollider(collider->owner())) {
        HoverBook(&collider->owner());
        return;
    }
    if (UIBookShelfItem* book = m_out.Get()) PutBack(*book, true);
    // Forgetting the touch makes the next press on the same book pull it out again instead of
    // reading it.
    lastTarget.Reset();
    lastItem.Reset();
    HideHover();
}

void UIBookShelf::HoverBook(engine::SceneObject* target) {
    if (!target) return;
    if (target == lastTarget.Get()) {
        ShowBook();
        return;
    }
    PullOut(target);
}

void UIBookShelf::PullOut(engine::SceneObject* target) {
    if (!target) return;
    UIBookShelfItem* out = m_out.Get();
    engine::SceneObject* parent = target->parent();
    UIBookShelfItem* book = parent ? parent->GetComponent<UIBookShelfItem>() : nullptr;
    if (book && out == book) return; // out already
    // Goes home without holding input, as the new book's move below does that for the same 0.2 s.
    // With book 1 out and 2 touched, m_out is cleared here and then set to 2.
    if (out && out != book) PutBack(*out, false);
    lastTarget = engine::Ref<engine::SceneObject>(target);
    lastItem = engine::Ref<UIBookShelfItem>(book);
    // A collider whose parent is no book is remembered with an empty lastItem, so touching it
    // again makes ShowBook return at once.
    if (!book) return;
    Move(*book, book->hiPosition, book->hiRotation, true);
    m_out = engine::Ref<UIBookShelfItem>(book);
    if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->ShowHoverContent(book);
}

void UIBookShelf::ShowBook() {
    UIBookShelfItem* book = lastItem.Get();
    if (!book) return;
    if (book->action) book->action();
    Move(*book, book->showPosition, book->showRotation, false);
    // Set here too, since a book back on the shelf can be opened without passing through PullOut.
    m_out = engine::Ref<UIBookShelfItem>(book);
}

void UIBookShelf::Unlock() {
    // lastTarget and lastItem stay, unlike in PickRay; after a read by touch, the next touch of
    // that book therefore goes straight to ShowBook.
    if (UIBookShelfItem* book = m_out.Get()) PutBack(*book, true);
}

void UIBookShelf::PutBack(UIBookShelfItem& book, bool hold) {
    Move(book, book.oriPosition, book.oriRotation, hold);
    // Cleared as the move starts, so outBook gives -1 while the book is still on its way home.
    if (m_out.Get() == &book) m_out.Reset();
}

void UIBookShelf::Move(UIBookShelfItem& book, engine::Vec3 position, engine::Vec3 rotation, bool hold) {
    engine::RectTransform* r = book.rect();
    if (!r) return;
    engine::Tweens::Kill(*r);
    // Raised after the rect check: a book that cannot move must not block input, as no tween would
    // lower the flag.
    if (hold) castState = true;
    engine::Tweens::AnchorPos3D(*r, position, kBookSeconds);
    engine::Tween& turn = engine::Tweens::LocalRotate(*r, rotation, kBookSeconds);
    // Position and rotation take the same time, so the end of the turn stands for both. The
    // reference is tested on completion because the shelf may be gone by then.
    if (hold)
        turn.OnComplete([ref = engine::Ref<UIBookShelf>(this)] {
            if (UIBookShelf* shelf = ref.Get()) shelf->castState = false;
        });
}

void UIBookShelf::HideHover() {
    if (DialogManager::HasInstance())
        if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->ShowHoverContent(nullptr);
}

void UIBookShelf::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("bookBox", bookBox);
    f.Bind("bookShelfPopupRect", bookShelfPopupRect);
    // AddBookItem searches this list, so a spine left out of it stays hidden when its id is
    // unlocked.
    f.BindList("books", books);
    f.Bind("buttonsMgrBooks", buttonsMgrBooks);
    f.Bind("teach", teach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
    f.Bind("closeButton", closeButton);
}

} // namespace game
