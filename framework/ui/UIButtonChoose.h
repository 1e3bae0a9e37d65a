#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"

namespace engine {
class Image;
class Sprite;
class Text;
class SceneObject;
} // namespace engine

namespace game {

class ForgedLayer;
class UIButtonChooseGroup;

// The game's button: a hover picture, a forged layer that rises while hovered, the menu click sound
// and an action on click, and an optional radio group in which one button stays selected.
// - A button that cannot be used (canUse false) or is selected ignores pointer input: no hover, no
//   sound, no action.
// - A click runs clickEvent, then (when an action is set) menu sound 1003 and the action, then the hover
//   restart, then the look (MouseClick).
// - A button without hovertexture never swaps pictures; its forged layer still rises and falls.
// - MouseEnter/MouseExite/MouseClick change the look alone, for the group and for screens that drive a
//   button's look themselves.
// - Enabled while selected, it shows its hover picture and its forged layer flattened; disabled, it
//   shows its resting look.
class UIButtonChoose : public UIItem {
public:
    static constexpr int kClickSound = 1003;

    std::function<void()> action;
    engine::Ref<engine::Text> buttonContent;
    std::shared_ptr<engine::Sprite> hovertexture;
    engine::Ref<ForgedLayer> forgeLayer;
    engine::Ref<engine::SceneObject> oriLayer;
    bool isSelected = false;
    int id = -1; // 1-based number in its group
    bool canUse = true;
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Sprite> oritexture;
    bool hoverSwitch = true;
    engine::Event<> clickEvent;

    UIButtonChooseGroup* group() const;
    void group(UIButtonChooseGroup* value);

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;
    void PointerDown() override;
    void PointerUp() override;

    void MouseEnter();
    void MouseExite();
    void MouseClick();
    // Raises (true) or lowers (false) the forged layer, swapping it with the resting look. A selected
    // button is never lowered to its resting look, only flattened.
    void SeForgeLayertState(bool state);

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnTemplateReady() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A template's click listener: a registered method of a behaviour on the target object.
    struct ClickCall {
        engine::Ref<engine::SceneObject> target;
        std::string method;
    };
    void KeepRestingPicture();
    void ShowPicture(const std::shared_ptr<engine::Sprite>& sprite);
    static void RunClickCall(const ClickCall& call);

    engine::Ref<UIButtonChooseGroup> m_group;
    std::vector<ClickCall> m_clickCalls;
};

} // namespace game
