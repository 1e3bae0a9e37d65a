/*
 * Finds a golden picture by bare name in the golden folder beside the test data and hands the
 * comparison to MatchesGoldenFile.
 */
#include <string>

#include "engine/testing/GoldenCompare.h"
#include "engine/testing/VideoFixture.h"

namespace engine::testing {

::testing::AssertionResult MatchesGolden(const std::string& name, const std::vector<uint8_t>& rgba, int width,
                                         int height, int tolerance, int maxBadPixels) {
    // The final true makes alpha count as a compared channel.
    return MatchesGoldenFile(std::string(MISTLIGHT_TEST_DATA) + "/../golden/" + name + ".png", rgba, width, height,
                             {tolerance, maxBadPixels, true});
}

} // namespace engine::testing
