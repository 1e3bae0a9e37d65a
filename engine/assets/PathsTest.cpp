/*
 * Checks that plain names and relative paths pass while separators, parent segments and unusual
 * characters are refused.
 */
#include "engine/assets/Paths.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PathsTest, SafeNameAcceptsOnlyPlainFileNames) {
    struct Case {
        const char* name;
        bool safe;
    };
    // The non-ASCII name fails because its UTF-8 bytes lie outside the ranges SafeName accepts.
    const Case cases[] = {{"Chat_01.dat", true}, {"SaveDataList", true}, {"a-b.c", true}, {"", false},
                          {".", false},          {"..", false},          {"a/b", false},  {"a\\b", false},
                          {"/etc", false},       {"名字", false},        {"a b", false},  {"x\n", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Paths::SafeName(c.name), c.safe) << c.name;
}

TEST(PathsTest, SafeRelativePathChecksEverySegment) {
    EXPECT_TRUE(Paths::SafeRelativePath("UIPrefabs/Phone/UIPhoneMsg"));
    EXPECT_FALSE(Paths::SafeRelativePath("UIPrefabs/../secret"));
    EXPECT_FALSE(Paths::SafeRelativePath("/abs"));
    EXPECT_FALSE(Paths::SafeRelativePath("a//b"));
    EXPECT_FALSE(Paths::SafeRelativePath("a/"));
    // A refused path comes back as an empty optional, never as a path to the bare folder.
    EXPECT_FALSE(Paths::InInstall("../x").has_value());
}

} // namespace
} // namespace engine
