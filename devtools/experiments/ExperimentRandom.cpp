/*
 * Draws uniform floats from one shared fixed-seed generator, so the same calls repeat the same
 * numbers in every run.
 */
#include "devtools/experiments/ExperimentRandom.h"

#include <random>

namespace game {

float RandomRange(float lo, float hi) {
    static std::mt19937 generator{20261229u};
    return std::uniform_real_distribution<float>(lo, hi)(generator);
}

} // namespace game
