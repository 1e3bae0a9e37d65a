#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// Conversions and text helpers shared across the game. All pure; main thread only where noted.
namespace IntExternsion {
// Script milliseconds to seconds: ori ÷ value, then ÷ the text-speed setting unless ignoreTextSpeed.
// A text speed of 0 or less counts as 1 (a broken setting must not stop time).
float Except(int ori, int value, bool ignoreTextSpeed = false);
} // namespace IntExternsion

namespace GameExtension {
// Seconds of play time as "hh:mm:ss", each part at least two digits (65.9 gives "00:01:05").
std::string TranslateToDateTime(float seconds);
} // namespace GameExtension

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
