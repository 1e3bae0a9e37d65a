#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class Texture;
class Transform;
} // namespace engine

namespace game {

// Conversions, text helpers, per-object component caches and child-list operations shared across the
// game. The conversions are pure; the caches and the child-list operations are main thread only.
namespace IntExternsion {
// Script milliseconds to seconds: ori ÷ value, then ÷ the text-speed setting unless ignoreTextSpeed.
// A text speed of 0 or less counts as 1 (a broken setting must not stop time).
float Except(int ori, int value, bool ignoreTextSpeed = false);
} // namespace IntExternsion

namespace GameExtension {
// Seconds of play time as "hh:mm:ss", each part at least two digits (65.9 gives "00:01:05").
std::string TranslateToDateTime(float seconds);

// Component caches per scene object. A cached component that no longer exists is fetched again; an
// object without one gives nullptr. Init empties every cache (entries are otherwise never removed).
void Init();
engine::Text* GetText(engine::SceneObject* obj);
engine::Image* GetImage(engine::SceneObject* obj);
engine::RectTransform* GetRectTransform(engine::SceneObject* obj);
// A picture of the whole texture, pivot at the centre, made once per texture.
std::shared_ptr<engine::Sprite> GetSprite(const std::shared_ptr<engine::Texture>& tex);
} // namespace GameExtension

namespace TransformExtension {
// isRemove: destroys every child. Otherwise every active child is deactivated, at once or, with fade,
// after its image fades out over kFadeTime (a child without an image goes at once).
inline constexpr float kFadeTime = 0.25f;
void ClearAllChildren(engine::Transform* trans, bool isRemove, bool fade);
void DisActiveChildren(engine::Transform* trans);
// Shows page `page` (1-based, clamped to the last page) of a list whose children are its entries,
// pageCounts per page, and shows or hides the page buttons that are given: none when everything fits
// on one page, page-up from the second page on, page-down before the last. Returns the page shown;
// 1 and no change for a list without children. A page below 1 or a page size below 1 is logged and
// read as 1.
int ShowPage(engine::Transform* trans, int pageCounts, int page, engine::SceneObject* up, engine::SceneObject* down);
// An endless shake around the current local position: each round moves to a random offset in
// ±amp × shakeScale (per axis) and back, linear, over 1 ÷ freq seconds each way. It ends only when
// the transform's tweens are killed. A frequency of 0 or less is logged and shakes nothing.
void DOPunchShake(engine::Transform* trans, float freq, float amp, engine::Vec3 shakeScale);
} // namespace TransformExtension

namespace StringExtension {
int GetLineCount(std::string_view str);
// Wraps by display width: characters above U+00FE count 2, others 1, rich-text tags nothing. A line
// feed is inserted after the character that reaches `len`, unless it is the last one. `lines` gets
// the line count of the result.
std::string SplitByLength(std::string_view str, int len, int& lines);

// A calendar date "year/month/day/周N", split three ways.
struct TimeParts {
    std::string year, mounth, day;
    std::string week;   // "MON" … "SUN", or "" for another weekday text
    int weekNum = 0;    // 1 … 7, or 0
    std::string CNweek; // "星期一" … "星期日", or ""
};
TimeParts SpliteTimeData(std::string_view time);
// The integer form: month and day parsed (0 when not a number), weekday 1 … 7 or 0.
void SpliteTimeData(std::string_view time, int& mounth, int& day, int& weekNum);
} // namespace StringExtension

namespace ColorHexExtension {
// Eight hex digits RRGGBBAA to a colour; anything else gives opaque white (and is logged).
engine::Color HexColorToColor(std::string_view hex);
} // namespace ColorHexExtension

namespace MathfExternsion {
// The intersection of line p1p2 with line p3p4, each coordinate truncated toward zero.
// Parallel lines give (0, 0).
engine::Vec2 GetIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4);
} // namespace MathfExternsion

namespace ScreenExtension {
// Where a ray from the centre of the 1920×1080 reference frame leaves it; angle in degrees, 0 up,
// growing clockwise. Exact corner angles and angles outside 0 … 360 give (0, 0).
engine::Vec2 GetScreenEdgePoint(float angle);
} // namespace ScreenExtension

} // namespace game
