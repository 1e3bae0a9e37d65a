#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"

namespace engine {
class ControllerDevice;
}

namespace game {

class UIBookShelf;
class UIBookShelfItem;

// Pad navigation of the bookshelf: a ring over the unlocked books in `buttons` order.
// - The ring is rebuilt whenever the shelf opens and whenever a book unlocks (InitButtons).
// - Each move pulls the focused book out and puts the previous one back; it never reads a book. Confirm
//   reads the focused book; cancel runs cancleEvent unless autoClose.
// - Focus: taken from an owner that is no longer shown. Inert while a chat runs or a book moves.
class ButtonsManagerBooks : public ButtonsManager {
public:
    std::vector<engine::Ref<UIBookShelfItem>> buttons;
    engine::Ref<UIBookShelf> uibookShelf;
    bool noNeedActive = false;

    // An unlocked book: active, with its parent active.
    bool canSelect(const UIBookShelfItem& btn) const;
    void InitButtons();
    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached(const engine::ControllerDevice& device);

    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;
    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Event<const engine::ControllerDevice&>::Token m_attached = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_detached = 0;
};

} // namespace game
