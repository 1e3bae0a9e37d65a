#include "framework/util/Extensions.h"

#include <gtest/gtest.h>

#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

TEST(ExtensionsTest, TranslateToDateTime) {
    const std::pair<float, const char*> cases[] = {{0, "00:00:00"},        {60, "00:01:00"},  {3599, "00:59:59"},
                                                   {3600, "01:00:00"},     {3661.5f, "01:01:01"},
                                                   {360000, "100:00:00"}, {65.9f, "00:01:05"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(GameExtension::TranslateToDateTime(seconds), text) << seconds;
}

TEST(ExtensionsTest, ExceptDividesByTextSpeedUnlessIgnored) {
    GameSettingManager::Instance().textSpeed = 2;
    EXPECT_FLOAT_EQ(IntExternsion::Except(1500, 1000, false), 0.75f);
    EXPECT_FLOAT_EQ(IntExternsion::Except(1500, 1000, true), 1.5f);
    GameSettingManager::Instance().textSpeed = 0; // a broken setting counts as 1
    EXPECT_FLOAT_EQ(IntExternsion::Except(1500, 1000, false), 1.5f);
    GameSettingManager::Clear();
}

TEST(ExtensionsTest, SplitByLengthCountsWideCharactersAndSkipsTags) {
    int lines = 0;
    EXPECT_EQ(StringExtension::SplitByLength("你好世界", 4, lines), "你好\n世界");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(StringExtension::SplitByLength("<color=#ff0000ff>你好</color>世界", 4, lines),
              "<color=#ff0000ff>你好\n</color>世界");
    EXPECT_EQ(StringExtension::SplitByLength("ab\ncd", 10, lines), "ab\ncd");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(StringExtension::GetLineCount("a\nb\n"), 3);
}

TEST(ExtensionsTest, SpliteTimeDataForms) {
    const auto parts = StringExtension::SpliteTimeData("2024/10/3/周四");
    EXPECT_EQ(parts.year, "2024");
    EXPECT_EQ(parts.mounth, "10");
    EXPECT_EQ(parts.day, "3");
    EXPECT_EQ(parts.week, "THU");
    EXPECT_EQ(parts.weekNum, 4);
    EXPECT_EQ(parts.CNweek, "星期四");
    int m = -1, d = -1, w = -1;
    StringExtension::SpliteTimeData("2024/x/7/Monday", m, d, w);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(w, 0);
    StringExtension::SpliteTimeData("", m, d, w); // short input reads as zeros, never past the end
    EXPECT_EQ(d, 0);
}

TEST(ExtensionsTest, HexColorToColor) {
    const engine::Color c = ColorHexExtension::HexColorToColor("FF000080");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(ColorHexExtension::HexColorToColor("zz"), engine::Color::White());
}

TEST(ExtensionsTest, ScreenEdgePoints) {
    const engine::Vec2 right = ScreenExtension::GetScreenEdgePoint(90);
    EXPECT_NEAR(right.x, 960, 1);
    EXPECT_NEAR(right.y, 0, 1);
    const engine::Vec2 top = ScreenExtension::GetScreenEdgePoint(0);
    EXPECT_NEAR(top.x, 0, 1);
    EXPECT_NEAR(top.y, 540, 1);
    const engine::Vec2 left = ScreenExtension::GetScreenEdgePoint(270);
    EXPECT_NEAR(left.x, -960, 1);
    EXPECT_EQ(ScreenExtension::GetScreenEdgePoint(-5), engine::Vec2{});
    EXPECT_EQ(MathfExternsion::GetIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}), engine::Vec2{}); // parallel
}

} // namespace
} // namespace game
