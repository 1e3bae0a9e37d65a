#pragma once
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Animator;
class Image;
class Mask;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
} // namespace engine

namespace game {

// One stage segment of the dial: highlighted (its sun bright, drawn on top) or hidden (masked).
struct TimeZoomGroup {
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Mask> topMask;
    engine::Ref<engine::SceneObject> hiPoint;
    engine::Ref<engine::SceneObject> bottom;
    engine::Ref<engine::Image> sun;
    std::shared_ptr<engine::Sprite> hiSun;
    std::shared_ptr<engine::Sprite> norSun;
    engine::Ref<engine::SceneObject> maskPoint;

    void HightLight();
    void Hide();
};

// The time-lapse dial: a half-circle board with four stage segments and a pointer that sweeps from one
// stage of the day to a later one in slow motion; an end stage above 4 is the night, for which the
// board turns over. While it plays the chat is paused and locked; at its end the chat advances.
// - Dial stage s (1 … 4) points at (s − 0.5) × 45 degrees. A start outside 1 … 4, or an end below the
//   start, is clamped (and logged); the chat is released whatever the stages.
// - The sweep slows the engine's time scale; the dial always leaves it at 1: at its end, and when the
//   screen goes before the end (game over, scene change).
// - A second Play while one plays is refused with a log line.
class UIDialogTimeZoom : public UIBase {
public:
    static constexpr float kDegreesPerStage = 45.0f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::RectTransform> pointer;
    engine::Ref<engine::RectTransform> main;
    engine::Ref<engine::RectTransform> mainBoard;
    engine::Ref<engine::SceneObject> sparkRoot;
    engine::Ref<engine::Transform> glass;
    engine::Ref<engine::Image> topMask;
    std::array<TimeZoomGroup, 4> timezoomGroups;
    TimeZoomGroup* lastGroup = nullptr;

    static float PointerAngle(int stage) { return (static_cast<float>(stage) - 0.5f) * kDegreesPerStage; }

    bool playing() const { return m_playing; }
    void Reset();
    void Play(int startStage, int endStage);
    void SetZoomGroupState(TimeZoomGroup* target, bool state);

    void OnDestroy() override;
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_Play(int startStage, int endStage);
    void EndOfSweep(int endStage, bool highlight);
    void TweenTimeScale(float delay, float secondTo);
    TimeZoomGroup* Group(int stage);

    bool m_playing = false;
};

} // namespace game
