/*
 * Turns a two-axis value into one of eight directions, frame by frame. Update clamps the value,
 * lets EngageAxis decide each axis from the side it was on, and looks the pair up in a table. The
 * press and release queries compare the new direction with the previous one, so a second Update in
 * the same frame would lose that frame's edges.
 */
#include "engine/input/DirectionFilter.h"

#include <algorithm>

namespace engine {
namespace {

// Indexed [y + 1][x + 1] with y up.
constexpr Direction kByAxes[3][3] = {
    {Direction::DownLeft, Direction::Down, Direction::DownRight},
    {Direction::Left, Direction::None, Direction::Right},
    {Direction::UpLeft, Direction::Up, Direction::UpRight},
};

} // namespace

// Gives false when `straight` is None or a diagonal.
bool Points(Direction direction, Direction straight) {
    switch (straight) {
    case Direction::Up:
        return direction == Direction::Up || direction == Direction::UpLeft || direction == Direction::UpRight;
    case Direction::Down:
        return direction == Direction::Down || direction == Direction::DownLeft || direction == Direction::DownRight;
    case Direction::Left:
        return direction == Direction::Left || direction == Direction::UpLeft || direction == Direction::DownLeft;
    case Direction::Right:
        return direction == Direction::Right || direction == Direction::UpRight || direction == Direction::DownRight;
    default:
        return false;
    }
}

const char* DirectionName(Direction direction) {
    switch (direction) {
    case Direction::None:
        return "None";
    case Direction::Up:
        return "Up";
    case Direction::Down:
        return "Down";
    case Direction::Left:
        return "Left";
    case Direction::Right:
        return "Right";
    case Direction::UpLeft:
        return "UpLeft";
    case Direction::UpRight:
        return "UpRight";
    case Direction::DownLeft:
        return "DownLeft";
    case Direction::DownRight:
        return "DownRight";
    }
    return "None";
}

// The lower limit keeps a stick at rest from engaging, since 0 would reach a threshold of 0. The
// upper limit matches the clamped value, so full deflection can still engage.
DirectionFilter::DirectionFilter(float threshold) : m_threshold(std::clamp(threshold, 0.01f, 1.0f)) {}

void DirectionFilter::Update(Vec2 value, float deltaTime) {
    m_value = {std::clamp(value.x, -1.0f, 1.0f), std::clamp(value.y, -1.0f, 1.0f)};
    m_axisX = EngageAxis(m_axisX, m_value.x);
    m_axisY = EngageAxis(m_axisY, m_value.y);
    m_previous = m_direction;
    m_direction = kByAxes[m_axisY + 1][m_axisX + 1];
    // The first frame of a direction counts as 0, so three equal frames of 1/60 s read 2/60 s.
    m_heldTime = (m_direction != Direction::None && m_direction == m_previous) ? m_heldTime + deltaTime : 0;
}

void DirectionFilter::Reset() {
    m_value = {};
    m_axisX = m_axisY = 0;
    m_direction = m_previous = Direction::None;
    m_heldTime = 0;
}

int DirectionFilter::EngageAxis(int engaged, float value) const {
    // With a threshold of 0.5 the release point is 0.4: an engaged axis holds at 0.41 and lets go
    // at 0.39, while a resting one needs 0.5. A flick from 1 to -1 fails the first test and passes
    // the second, so the side changes without a frame at 0.
    const float release = m_threshold * kReleaseRatio;
    if (value >= m_threshold || (engaged > 0 && value >= release)) return 1;
    if (value <= -m_threshold || (engaged < 0 && value <= -release)) return -1;
    return 0;
}

} // namespace engine
