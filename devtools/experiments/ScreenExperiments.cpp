/*
 * Turns the pointer's place and the screen's size into positions, text and a resolution. Pointer
 * readouts are scaled to a 1920x1080 reference, while the parallax uses the real screen size. The
 * per-frame behaviours read input directly and keep little state: the shown backdrop's index, and
 * the last size the resolution rule settled on.
 */
#include "devtools/experiments/ScreenExperiments.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace game {

void Test_ScreenLocation::Update() {
    const engine::Vec2 mouse = engine::Input::mousePosition();
    if (engine::SceneObject* t = target.Get())
        t->transform().localPosition(engine::Vec3(mouse - engine::Vec2{960, 540}));
    if (engine::Text* label = text.Get()) label->text(FormatLocation(mouse));
    if (engine::Input::GetKeyDown(SDLK_LEFT)) Step(-1);
    if (engine::Input::GetKeyDown(SDLK_RIGHT)) Step(+1);
}

// Hides one neighbour and shows the current child, leaving the rest alone; the scene must
// therefore start with the other backdrops hidden. The clamp also pulls in an index from the
// template that is out of range.
void Test_ScreenLocation::Step(int direction) {
    engine::SceneObject* backdrops = bgs.Get();
    if (!backdrops || backdrops->childCount() == 0) return;
    const int last = static_cast<int>(backdrops->childCount()) - 1;
    index = std::clamp(index + direction, 0, last);
    // The one just left; at either end that is the neighbour, which stays hidden.
    if (engine::SceneObject* left = backdrops->GetChild(static_cast<size_t>(index - direction))) left->SetActive(false);
    if (engine::SceneObject* shown = backdrops->GetChild(static_cast<size_t>(index))) shown->SetActive(true);
}

// The fractions are not clamped: an x of 2560 reads 1.333.
std::string Test_ScreenLocation::FormatLocation(engine::Vec2 mouse) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.3f - %.3f", static_cast<double>(mouse.x / 1920.0f),
                  static_cast<double>(mouse.y / 1080.0f));
    return buffer;
}

void Test_ScreenLocation::ReadFields(const engine::TemplateFields& f) {
    f.Bind("text", text);
    f.Bind("target", target);
    f.Bind("bgs", bgs);
    index = f.Int("index", index);
}

// Compares with the size stored by the previous call, so the result depends on the order of calls.
// A height of 720 alone gives 720 / 1080 * 1920 = 1280 wide.
void Test_ScreenResSet::sUpdate(engine::Vec2 screen) {
    if (screen == res) return;
    if (screen.x != res.x && screen.y == res.y) {
        w = static_cast<int>(screen.x);
        h = static_cast<int>(std::floor(screen.x / 1920.0f * 1080.0f));
    } else {
        h = static_cast<int>(screen.y);
        w = static_cast<int>(std::floor(screen.y / 1080.0f * 1920.0f));
    }
    res = {static_cast<float>(w), static_cast<float>(h)};
}

void Test_ScreenResSet::ReadFields(const engine::TemplateFields& f) {
    res = f.Vec2("res", res);
    state = f.Bool("state", state);
}

void TestMouseMove::Update() {
    if (!move_switch) return;
    const engine::Vec2 screen = engine::Application::screenSize();
    engine::Vec2 mouse = engine::Input::mousePosition();
    // A pointer outside the window counts as being at its edge, which bounds the movement. At
    // level 1 on a 1920 wide screen the object moves at most 9.6 to either side.
    mouse = {std::clamp(mouse.x, 0.0f, screen.x), std::clamp(mouse.y, 0.0f, screen.y)};
    const engine::Vec2 local = (mouse - screen * 0.5f) * (0.01f * level);
    // Overwrites the whole local position, z included; once move_switch is off the object stays
    // where it was last put.
    owner().transform().localPosition({local.x, local.y, 0});
}

void TestMouseMove::ReadFields(const engine::TemplateFields& f) {
    level = f.Float("level", level);
    move_switch = f.Bool("move_switch", move_switch);
}

void Test_RayCastTarget::OnPointerEnter(engine::PointerEventData&) {
    engine::Log::Info("enter");
}

} // namespace game
