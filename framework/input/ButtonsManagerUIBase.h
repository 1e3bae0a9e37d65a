#pragma once
#include <vector>

#include "framework/input/ButtonsManager.h"

namespace game {

class UIButtonChoose;

// Controller navigation over the game's own buttons (UIButtonChoose). The current button shows its
// hover look; confirm plays the click sound, clicks the current button and runs confirmEvent; cancel
// runs cancleEvent unless autoClose is set. Nothing is answered while a chat runs.
// A manager that finds the focus on a manager whose screen is gone takes the focus itself.
class ButtonsManagerUIBase : public ButtonsManager {
public:
    std::vector<engine::Ref<UIButtonChoose>> buttons;
    bool noNeedActive = false; // usable buttons need not have their object and parent active

    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;

    bool canSelect(const UIButtonChoose& btn) const;
    // Rebuilds the usable items after buttons were shown or hidden; no item is current afterwards.
    void InitButtons();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void CollectUsableButtons();
};

} // namespace game
