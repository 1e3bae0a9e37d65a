#pragma once
#include "engine/core/Math.h"

namespace engine {

// The eight directions of a stick or pad. A diagonal is a direction of its own.
enum class Direction { None, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

// True when `direction` points along `straight` (one of Up, Down, Left, Right): Up and both upper diagonals
// point up. Lets a screen that only cares about "anything upwards" ignore the diagonal split.
bool Points(Direction direction, Direction straight);
const char* DirectionName(Direction direction); // for logs

// DirectionFilter: turns a two-axis value (x to the right, y up, each -1..1) into one direction per frame.
// - An axis engages when its value reaches the threshold (0.5 unless told otherwise) and lets go only when it
//   falls below kReleaseRatio × threshold, so a stick resting near the threshold does not flicker.
// - One engaged axis gives a straight direction; both give a diagonal. While UpRight is held, neither Up
//   nor Right is.
// - WasPressed(d) is true on the one frame the direction becomes d, and never again while it stays d.
//   Rolling the stick from Up to UpRight releases Up and presses UpRight in that frame.
// - WasPressed() and WasReleased() without an argument: the direction left the centre, came back to it.
// - Each owner updates its own filter once per frame; the edges are those of the last Update.
// - Not promised: smoothing. The value is passed through as given.
class DirectionFilter {
public:
    static constexpr float kDefaultThreshold = 0.5f;
    static constexpr float kReleaseRatio = 0.8f;

    explicit DirectionFilter(float threshold = kDefaultThreshold);

    // Properties.
    float threshold() const { return m_threshold; }
    Vec2 value() const { return m_value; }
    float up() const { return m_value.y > 0 ? m_value.y : 0; } // each 0..1: the value's share in that way
    float down() const { return m_value.y < 0 ? -m_value.y : 0; }
    float left() const { return m_value.x < 0 ? -m_value.x : 0; }
    float right() const { return m_value.x > 0 ? m_value.x : 0; }
    Direction direction() const { return m_direction; }
    float heldTime() const { return m_heldTime; } // seconds the current direction has been held

    bool IsHeld(Direction d) const { return d != Direction::None && m_direction == d; }
    bool WasPressed(Direction d) const { return IsHeld(d) && m_previous != d; }
    bool WasReleased(Direction d) const { return d != Direction::None && m_previous == d && m_direction != d; }
    bool IsHeld() const { return m_direction != Direction::None; }
    bool WasPressed() const { return m_previous == Direction::None && m_direction != Direction::None; }
    bool WasReleased() const { return m_previous != Direction::None && m_direction == Direction::None; }

    // Commands.
    void Update(Vec2 value, float deltaTime);
    void Reset(); // back to the centre with no edges

private:
    int EngageAxis(int engaged, float value) const;

    float m_threshold = kDefaultThreshold;
    Vec2 m_value;
    int m_axisX = 0; // -1, 0 or 1: the engaged side of each axis
    int m_axisY = 0;
    Direction m_direction = Direction::None;
    Direction m_previous = Direction::None;
    float m_heldTime = 0;
};

} // namespace engine
