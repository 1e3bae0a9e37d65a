/*
 * Checks both builds' behaviour of a broken invariant.
 */
#include "engine/core/Invariant.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

TEST(InvariantTest, ABrokenInvariantStopsWithAssertsOnAndIsLoggedOtherwise) {
    EXPECT_TRUE(Invariant(true, "holds"));
#ifdef NDEBUG
    testing::LogCapture log(testing::LogCapture::NotInfo);
    EXPECT_FALSE(Invariant(false, "slot holds its behaviour"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("slot holds its behaviour"), std::string::npos);
#else
    // The pattern is matched against the dying process's stderr; it is found in the logged line,
    // as the assert's own text is fixed.
    EXPECT_DEATH((void)Invariant(false, "slot holds its behaviour"), "slot holds its behaviour");
#endif
}

} // namespace
} // namespace engine
