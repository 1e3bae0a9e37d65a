#pragma once

namespace game {

// Uniform in [lo, hi], from one generator the experiments share.
float RandomRange(float lo, float hi);

} // namespace game
