#pragma once
#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

// Experiments with the screen and the pointer: where the pointer is, a backdrop picker, a resolution
// rule, a parallax, a pointer target.

// Every frame `target` sits under the pointer and `text` reads the pointer's place as fractions of the
// reference screen ("0.500 - 0.250"); the arrow keys step through the children of `bgs`, showing one.
class Test_ScreenLocation : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::SceneObject> target, bgs;
    int index = 0;

    void Update() override;
    // The arrow keys' step: -1 or +1.
    void Step(int direction);
    static std::string FormatLocation(engine::Vec2 mouse);
    void ReadFields(const engine::TemplateFields& f) override;
};

// Keeps `res` at 16:9 for a screen of another size: a change of width alone keeps the width, any other
// change keeps the height.
class Test_ScreenResSet : public engine::Behaviour {
public:
    engine::Vec2 res{1920, 1080};
    int w = 1920, h = 1080;
    bool state = true;

    void sUpdate(engine::Vec2 screen);
    void ReadFields(const engine::TemplateFields& f) override;
};

// Every frame while move_switch: the object's local position follows the pointer,
// (pointer − screen centre) × 0.01 × level.
class TestMouseMove : public engine::Behaviour {
public:
    float level = 1;
    bool move_switch = true;

    void Update() override;
    void ReadFields(const engine::TemplateFields& f) override;
};

// A pointer target that draws nothing and writes "enter" to the log when the pointer comes in.
class Test_RayCastTarget : public engine::Graphic, public engine::IPointerEnterHandler {
public:
    void OnPointerEnter(engine::PointerEventData& eventData) override;

protected:
    void OnPopulateMesh(engine::MeshBuilder& mesh) override { mesh.Clear(); }
};

} // namespace game
