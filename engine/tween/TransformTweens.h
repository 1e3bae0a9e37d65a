#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Transform;
class RectTransform;
} // namespace engine

// Shortcuts that tween a Transform or a RectTransform. Each tween targets the transform it moves, so
// Tweens::Kill(transform) stops them all and they die with its object.
//
// - Move* use the world position, LocalMove* the local position; Rotate / LocalRotate take Euler
//   degrees. RotateMode::Fast turns the short way to the end rotation; RotateMode::FastBeyond360 moves
//   each Euler angle from its present value (0 to 360) to the given one, so 720 turns twice.
// - Shakes move through vibrato × duration random offsets (at least one) and end back where they
//   started. Strength is the largest offset on each axis (a float strength shakes every axis; a zero
//   axis does not move). Randomness (0 to 180 degrees) is how far each new direction strays from the
//   reverse of the last one. fadeOut shrinks the offsets to nothing by the end; snapping rounds values.
//   Shakes and punches are linear unless given another ease.
// - A punch swings toward `punch` and back vibrato × duration times (at least once), each swing
//   smaller; elasticity (0 to 1) is how far the back-swings go past the start.
// - A jump travels to the end value while hopping numJumps times, jumpPower high along +y.
namespace engine::Tweens {

enum class RotateMode : uint8_t { Fast, FastBeyond360 };

Tween& Move(Transform& transform, Vec3 end, float duration);
Tween& MoveX(Transform& transform, float end, float duration);
Tween& MoveY(Transform& transform, float end, float duration);
Tween& MoveZ(Transform& transform, float end, float duration);
Tween& LocalMove(Transform& transform, Vec3 end, float duration);
Tween& LocalMoveX(Transform& transform, float end, float duration);
Tween& LocalMoveY(Transform& transform, float end, float duration);
Tween& LocalMoveZ(Transform& transform, float end, float duration);
Tween& Rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween& LocalRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween& Scale(Transform& transform, Vec3 end, float duration);
Tween& Scale(Transform& transform, float end, float duration);

Tween& AnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween& AnchorPosX(RectTransform& rect, float end, float duration);
Tween& AnchorPosY(RectTransform& rect, float end, float duration);
Tween& AnchorPos3D(RectTransform& rect, Vec3 end, float duration);
Tween& SizeDelta(RectTransform& rect, Vec2 end, float duration);

Tween& ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);
Tween& ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);
Tween& ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
Tween& ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);
Tween& ShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                  bool fadeOut = true);
Tween& ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                  bool fadeOut = true);
Tween& ShakeAnchorPos(RectTransform& rect, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween& ShakeAnchorPos(RectTransform& rect, float duration, float strength = 100, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);

Tween& PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
                     bool snapping = false);
Tween& PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& PunchAnchorPos(RectTransform& rect, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);

Tween& Jump(Transform& transform, Vec3 end, float jumpPower, int numJumps, float duration, bool snapping = false);
Tween& LocalJump(Transform& transform, Vec3 end, float jumpPower, int numJumps, float duration, bool snapping = false);
Tween& AnchorJump(RectTransform& rect, Vec2 end, float jumpPower, int numJumps, float duration, bool snapping = false);

namespace detail {
// The offsets a shake or a punch moves through (first and last zero). Exposed for tests.
std::vector<Vec3> ShakePoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);
std::vector<Vec3> PunchPoints(Vec3 punch, float duration, int vibrato, float elasticity);
} // namespace detail

} // namespace engine::Tweens
