#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class SceneObject;
class Sprite;
class TemplateFields;
class Text;
class Transform;
class Tween;
} // namespace engine

namespace game {

// One unit of a split-flap calendar (month, day of month or weekday). Faces 1 and 2 show one value,
// faces 3 and 4 the other; the front flap carries face 3 and the hinge turns about its X axis. Month
// and day show decimal text, the weekday a picture (weekday number 1 Monday … 7 Sunday).
struct FlapUnit {
    std::array<engine::Ref<engine::Text>, 4> texts;
    std::array<engine::Ref<engine::Image>, 4> images;
    engine::Ref<engine::SceneObject> front;
    engine::Ref<engine::Transform> center;

    // Binds `<name>1`, `<name>2`, `go<Name>3`, `<name>3`, `<name>4` and `<name>Center`.
    void Read(const engine::TemplateFields& fields, const std::string& name, bool pictures);
    // Faces 1 and 2 show `first`, faces 3 and 4 `second`.
    void ShowFaces(int first, int second, const std::vector<std::shared_ptr<engine::Sprite>>& weeks);
    void ShowFront(bool show) const;
    void Hinge(engine::Vec3 euler) const;
    // A linear turn of the hinge; nullptr when the unit has no hinge.
    engine::Tween* Turn(engine::Vec3 euler, float seconds) const;
    void KillTurns(bool complete) const;
};

// The weekday picture of `week`, or nullptr (logged) for a number outside 1 … 7.
std::shared_ptr<engine::Sprite> WeekPicture(const std::vector<std::shared_ptr<engine::Sprite>>& weeks, int week);
// Reads the seven weekday pictures of "weeks" (resource paths).
std::vector<std::shared_ptr<engine::Sprite>> ReadWeekPictures(const engine::TemplateFields& fields);
// Month, day of month and weekday of the day before the current one; 1, 1, 1 (logged) when that day
// has no record.
void PreviousDate(int& month, int& day, int& week, const char* screen);

} // namespace game

namespace game {

// The camera rig's move under a day change: plays `clip` on the rig root's animator (when it has one),
// and stops it with the root back at local position 0.
void PlayCameraRootClip(const char* clip);
void StopCameraRootClip();
// What every day-change screen does as it opens and closes: the game stops being playable, the hub,
// the hover mask and the chat (paused, locked, hidden) make way; closing gives them back.
void HoldGameForDayChange();
void ReleaseGameAfterDayChange(bool playable);

} // namespace game
