#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"

namespace game {

class UIItem;

// Pad navigation of one hub floor: a ring over the floor's buttons that can be used now.
// - InitButtons rebuilds the ring from `buttons`, in their order, keeping those canSelect accepts,
//   and clears the highlight (the next direction press starts from the first). The hub calls it on
//   every floor change, every showing of the hub and every change of the next-stage button.
// - canSelect: the button is usable and enabled and, unless noNeedActive, shown with its parent shown.
// - The highlighted button shows its hover look; confirm clicks it (one click sound: the button's own,
//   else the navigator's); cancel runs cancleEvent unless autoClose.
// - Focus: taken from an owner that is no longer shown. Inert while a chat runs (the chat module is
//   not shut down) and, on the second floor, while the television's text box shows.
class ButtonsManagerLobbyFirst : public ButtonsManager {
public:
    std::vector<engine::Ref<UIItem>> buttons;
    bool noNeedActive = false;

    bool canSelect(const UIItem& btn) const;
    void InitButtons();

    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    // Whether the floor takes the pad this frame (past the focus rule).
    virtual bool Inert() const;
};

class ButtonsManagerLobbySecond : public ButtonsManagerLobbyFirst {
protected:
    bool Inert() const override;
};

} // namespace game
