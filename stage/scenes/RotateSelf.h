#pragma once

namespace game {

// The spinning decorations of the stage share one speed factor: 1 turns them forward, −1 backward
// (a rewind of time leaves them turning backward until the next day change sets 1 again).
struct RotateSelf {
    static inline float scale = 1.0f;
};

} // namespace game
