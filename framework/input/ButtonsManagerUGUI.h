#pragma once
#include <vector>

#include "framework/input/ButtonsManager.h"

namespace engine {
class Button;
}

namespace game {

// Controller navigation over the engine's plain UI buttons. The set-up puts a ButtonItem on every
// interactable button, in array order; confirm clicks the current button and then runs confirmEvent,
// cancel runs cancleEvent unless autoClose is set.
class ButtonsManagerUGUI : public ButtonsManager {
public:
    std::vector<engine::Ref<engine::Button>> buttons;

    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;

    static bool canSelect(const engine::Button& btn);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
