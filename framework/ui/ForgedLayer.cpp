/*
 * Raises stacked layers of shadowed elements apart and lowers them again, tweening each element's
 * position together with its shadow depth. Up and Down both finish running tweens first, so a new
 * move starts from a settled place. Loop chains the two in a routine.
 */
#include "framework/ui/ForgedLayer.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/ShadowZ.h"

namespace game {

namespace {

// Finishes the element's running lift (position and depth) at once.
void FinishLift(ShadowZ& element, engine::RectTransform& rect) {
    engine::Tweens::Complete(rect);
    engine::Tweens::Complete(element);
}

// Tweens the element's depth and its position.
void Lift(ShadowZ& element, engine::RectTransform& rect, float depth, engine::Vec3 position) {
    const engine::Vec3 now = element.effectDistance();
    engine::Tweens::To(
        element, [](ShadowZ& s) { return s.effectDistance(); }, [](ShadowZ& s, engine::Vec3 v) { s.effectDistance(v); },
        engine::Vec3{now.x, now.y, depth}, ForgedLayer::kDuration)
        .SetUpdate(true);
    engine::Tweens::AnchorPos3D(rect, position, ForgedLayer::kDuration).SetEase(engine::Ease::Linear).SetUpdate(true);
}

} // namespace

// Depth adds up over the layers: distances 10 and 20 raise the first layer by 10 and the second by
// 30. With isOffset the second also moves by 20 - 30 = -10 in x, and the first by 0. The target is
// relative to the current position, so a second Up without a Down moves the elements further.
void ForgedLayer::Up() {
    float sum = 0;
    for (const UIForgedLayer& layer : targets) {
        sum += layer.distance;
        for (const engine::Ref<ShadowZ>& ref : layer.uis) {
            ShadowZ* element = ref.Get();
            engine::RectTransform* rect = element ? element->rect() : nullptr;
            if (!rect) continue;
            FinishLift(*element, *rect); // the lift starts from where a running one would end
            engine::Vec3 target = rect->anchoredPosition3D() - engine::Vec3{0, 0, sum};
            if (isOffset) target.x += layer.distance - sum;
            Lift(*element, *rect, sum, target);
        }
    }
}

// Returns to the stored oriPos and depth 0, whatever the number of lifts before it.
void ForgedLayer::Down() {
    for (const UIForgedLayer& layer : targets)
        for (const engine::Ref<ShadowZ>& ref : layer.uis) {
            ShadowZ* element = ref.Get();
            engine::RectTransform* rect = element ? element->rect() : nullptr;
            if (!rect) continue;
            FinishLift(*element, *rect);
            Lift(*element, *rect, 0, element->oriPos);
        }
}

void ForgedLayer::Loop() {
    if (targets.empty()) return;
    engine::Routines::Start(owner(), IE_Loop());
}

// One pass, down and then up. The wait equals the tween time, and Up completes whatever is still
// running.
engine::Routine ForgedLayer::IE_Loop() {
    Down();
    co_await engine::WaitSeconds(kDuration);
    Up();
}

void ForgedLayer::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    isOffset = f.Bool("isOffset", false);
    const std::vector<engine::TemplateFields> layers = f.FieldsList("targets");
    // Sized once before binding, so the layers do not move in memory while their lists are being
    // bound.
    targets.assign(layers.size(), UIForgedLayer{});
    for (size_t i = 0; i < layers.size(); ++i) {
        targets[i].distance = layers[i].Float("distance", 0.0f);
        layers[i].BindList("uis", targets[i].uis);
    }
}

} // namespace game
