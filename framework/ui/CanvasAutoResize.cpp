/*
 * Sets up a canvas and its scaler once, in Start, from the screen size at that moment; later size
 * changes are not followed.
 */
#include "framework/ui/CanvasAutoResize.h"

#include "engine/app/Application.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

void CanvasAutoResize::Start() {
    // References bound from the template win; the object's own components only fill the gaps.
    if (!canvas) canvas = engine::Ref<engine::Canvas>(owner().GetComponent<engine::Canvas>());
    if (!canvasScaler) canvasScaler = engine::Ref<engine::CanvasScaler>(owner().GetComponent<engine::CanvasScaler>());
    if (engine::Canvas* c = canvas.Get()) c->renderMode(engine::RenderMode::ScreenSpaceCamera);
    engine::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) return;
    const engine::Vec2 screen = engine::Application::screenSize();
    // A screen without height takes the reference aspect, which avoids a division by zero and
    // matches width. 2000×1000 gives 2.0 and matches height; 1600×1200 gives 1.33 and matches
    // width.
    const float aspect = screen.y > 0 ? screen.x / screen.y : kReferenceAspect;
    scaler->uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1920, 1080});
    scaler->screenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    scaler->matchWidthOrHeight(aspect > kReferenceAspect ? 1.0f : 0.0f);
}

void CanvasAutoResize::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("canvas", canvas);
    f.Bind("canvasScaler", canvasScaler);
}

} // namespace game
