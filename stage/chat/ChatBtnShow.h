#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"

namespace engine {
class Image;
class Sprite;
class TemplateFields;
} // namespace engine

namespace game {

class ChatBtnHoverShow;

// One button of the chat's function row: "Skip", "Auto", "Log" or "Hide" (the name of its object).
// - state true is idle (the function is off), false pressed; idle at creation.
// - Entering it makes it the row's hovered button and hands the input centre's btnClick its toggle; a
//   click on the button enters it the same way, so the same click runs the toggle. Leaving clears both.
// - The toggle flips the state and asks the row for the function on (pressed) or off (idle).
class ChatBtnShow : public UIItem {
public:
    std::shared_ptr<engine::Sprite> hightlight;
    std::shared_ptr<engine::Sprite> normal;
    engine::Ref<engine::Image> image;
    bool state = true;
    std::string btnName;

    void Awake() override;
    void OnEnable() override;
    void ReadFields(const engine::TemplateFields& fields) override;

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;
    void PointerDown() override;
    void PointerUp() override;

    // Normal (true) or highlight sprite.
    void SetBtnView(bool isnormal);
    // Back to idle, drawn normal.
    void Release();
    // The keyboard and controller press: the row comes to the front and the button shows pressed.
    void BTNTrigger();
    // Flips the state and runs the function.
    void Toggle();

private:
    ChatBtnHoverShow* Row() const;
};

} // namespace game
