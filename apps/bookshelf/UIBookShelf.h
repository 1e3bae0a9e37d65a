#pragma once
#include <optional>
#include <vector>

#include "apps/bookshelf/UIBookShelfItem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class ButtonsManagerBooks;
class UIBookShelfPopup;

// The bookshelf: book spines standing in 3-D, each hidden until the story unlocks it.
// - AddBook unlocks a book once: it shows on the shelf, counts, sets the badge to the count (not on a
//   load) and asks for the bookshelf lesson. An id the BookList lacks logs one line and unlocks nothing.
// - A press of the primary button (or a touch that began) casts a ray from the stage camera through the
//   pointer: a collider named "Book…" pulls its book out (0.2 s), the same book again reads it, anything
//   else puts the book that is out back. Presses are ignored while a book moves (castState), while a
//   chat runs, and while a pad is attached and the pointer has rested 0.2 s.
// - Unlock, the end of a book's chat, puts the book back; touching it again opens it at once.
class UIBookShelf : public UIBase {
public:
    static constexpr float kBookSeconds = 0.2f;
    static constexpr float kIdlePointer = 0.2f;
    static constexpr float kIdleCount = 0.3f;

    std::vector<int> unlockedBooks;
    engine::Ref<engine::Transform> bookBox;
    engine::Ref<engine::RectTransform> bookShelfPopupRect;
    engine::Ref<UIBookShelfPopup> bookShelfPopup;
    std::vector<engine::Ref<UIBookShelfItem>> books;
    int count = 0;
    engine::Ref<ButtonsManagerBooks> buttonsMgrBooks;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;
    engine::Ref<UIButtonChoose> closeButton; // leaves the shelf, as the pad's cancel does
    engine::Ray ray;
    std::optional<engine::RaycastHit> rayhit;
    engine::Ref<engine::SceneObject> lastTarget;
    engine::Ref<UIBookShelfItem> lastItem;
    bool castState = false;
    float mouseCD = 0;
    engine::Vec2 lastMousePos;
    bool controllerState = false;

    void Init() override;
    void AddBook(int id, bool isload);
    void AddBookItem(const data::BookList& book);
    void HoverBook(engine::SceneObject* target);
    // Pulls the book of `target` out without reading it when it is out already (the pad's moves).
    void PullOut(engine::SceneObject* target);
    void ShowBook();
    void Unlock();
    // The pick at a screen position: what a press there does, along the stage camera's ray.
    void Pick(engine::Vec2 screen);
    void PickRay(const engine::Ray& through);

    // The id of the book out of the shelf (pulled out or open), −1 when every book stands in it.
    int outBook() const;

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Update() override;

private:
    // Tweens a book to a pose; `done` runs when its rotation ends.
    void Move(UIBookShelfItem& book, engine::Vec3 position, engine::Vec3 rotation, bool hold);
    void PutBack(UIBookShelfItem& book, bool hold);
    bool PointerIdle();
    void HideHover();

    engine::Ref<UIBookShelfItem> m_out;
};

} // namespace game
