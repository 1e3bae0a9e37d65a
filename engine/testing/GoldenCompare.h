#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// How far a frame may stray from its golden picture: each compared channel by `tolerance`, and up to
// `maxBadPixels` pixels by more (rasteriser edges). Without `alpha` only the colour channels count.
struct GoldenTolerance {
    int tolerance = 8;
    int maxBadPixels = 40;
    bool alpha = true;
};

// Compares RGBA8 pixels (top row first) with the PNG at `path`. With MISTLIGHT_UPDATE_GOLDENS=1 in the
// environment the PNG is written instead. On a mismatch the frame is written to the working folder as
// <the golden's name>.actual.png for inspection.
::testing::AssertionResult MatchesGoldenFile(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                                             int height, GoldenTolerance allowed = {});

} // namespace engine::testing
