/*
 * Checks the shared helpers, together with the start-up and image fade of MyExtension, against
 * small inputs with worked results. The plain TEST cases call the conversions and text helpers
 * directly and need no scene. The SceneExtensionsTest cases build scene objects, act on them, then
 * step frames or seconds so that destruction and tweens can run before the outcome is read. The
 * component and sprite caches outlive a single test, so that fixture empties them before each one.
 * The text-speed setting is shared in the same way and is cleared by the test that changes it.
 */
#include "framework/util/Extensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerControl.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

TEST(ExtensionsTest, TranslateToDateTimeRefusesTimesThatAreNone) {
    // 3e38 is finite yet far beyond any integer type, so a check for NaN and infinity alone would
    // let it through to an undefined float-to-integer conversion.
    for (const float seconds : {NAN, INFINITY, -INFINITY, 3e38f}) {
        engine::testing::LogCapture log(engine::testing::LogCapture::Warnings);
        EXPECT_EQ(GameExtension::TranslateToDateTime(seconds), "00:00:00") << seconds;
        EXPECT_EQ(log.Count("out of range"), 1) << seconds;
    }
}

TEST(ExtensionsTest, TranslateToDateTime) {
    // Fractions are dropped, not rounded: 3661.5 is 1 h, 1 min and 1 s. Hours don't wrap into
    // days, so 360000 s gives a three-digit hour part.
    const std::pair<float, const char*> cases[] = {{0, "00:00:00"},    {60, "00:01:00"},      {3599, "00:59:59"},
                                                   {3600, "01:00:00"}, {3661.5f, "01:01:01"}, {360000, "100:00:00"},
                                                   {65.9f, "00:01:05"}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(GameExtension::TranslateToDateTime(seconds), text) << seconds;
}

TEST(ExtensionsTest, ExceptDividesByTextSpeedUnlessIgnored) {
    GameSettingManager::Instance().textSpeed(2);
    // 1500 ÷ 1000 is 1.5, and the text speed of 2 halves it to 0.75.
    EXPECT_FLOAT_EQ(IntExternsion::Except(1500, 1000, false), 0.75f);
    EXPECT_FLOAT_EQ(IntExternsion::Except(1500, 1000, true), 1.5f);
    GameSettingManager::Instance().textSpeed(0); // a broken setting counts as 1
    EXPECT_FLOAT_EQ(IntExternsion::Except(1500, 1000, false), 1.5f);
    // The manager is a singleton, so the speed of 0 must not be left behind for later tests.
    GameSettingManager::Clear();
}

TEST(ExtensionsTest, SplitByLengthCountsWideCharactersAndSkipsTags) {
    int lines = 0;
    // Each character counts 2, so the second one reaches 4 and gets the line feed. The fourth
    // reaches 4 again but is the last, so no empty line follows.
    EXPECT_EQ(StringExtension::SplitByLength("你好世界", 4, lines), "你好\n世界");
    EXPECT_EQ(lines, 2);
    // The tag adds no width, and the break lands right after the character that reached the limit,
    // ahead of the closing tag.
    EXPECT_EQ(StringExtension::SplitByLength("<color=#ff0000ff>你好</color>世界", 4, lines),
              "<color=#ff0000ff>你好\n</color>世界");
    // Nothing reaches a width of 10, so no feed is added, but the one already in the text still
    // counts towards `lines`.
    EXPECT_EQ(StringExtension::SplitByLength("ab\ncd", 10, lines), "ab\ncd");
    EXPECT_EQ(lines, 2);
    // A trailing line feed opens one more, empty line.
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
    // Starting at -1 tells a written 0 from an output that was never touched.
    int m = -1, d = -1, w = -1;
    StringExtension::SpliteTimeData("2024/x/7/Monday", m, d, w);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(w, 0);
    // `d` still holds 7 from the call before, so reading 0 shows that empty input overwrites it.
    StringExtension::SpliteTimeData("", m, d, w); // short input reads as zeros, never past the end
    EXPECT_EQ(d, 0);
}

TEST(ExtensionsTest, HexColorToColor) {
    const engine::Color c = ColorHexExtension::HexColorToColor("FF000080");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    // The last pair is alpha: hex 80 is 128 of 255.
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(ColorHexExtension::HexColorToColor("zz"), engine::Color::White());
}

TEST(ExtensionsTest, ScreenEdgePoints) {
    // Points are relative to the centre with y upwards, so the edges lie at ±960 and ±540. The
    // tolerance of 1 leaves room for the truncated coordinates.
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

class SceneExtensionsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the engine is set up and drops entries of earlier tests, whose objects could
        // share an address with new ones.
        GameExtension::Init();
    }
    // A list object with `count` UI children, each with an image.
    engine::SceneObject& MakeList(int count) {
        engine::SceneObject& list = engine::SceneObject::CreateUI("List", nullptr);
        for (int i = 0; i < count; ++i)
            engine::SceneObject::CreateUI("Entry" + std::to_string(i), &list).AddComponent<engine::Image>();
        return list;
    }
    // Joins the indices of the active children in order, so "23" means the third and fourth. This
    // stays unambiguous only up to ten children.
    static std::string ActiveChildren(const engine::SceneObject& list) {
        std::string shown;
        for (size_t i = 0; i < list.childCount(); ++i)
            if (list.GetChild(i)->activeSelf()) shown += std::to_string(i);
        return shown;
    }
};

TEST_F(SceneExtensionsTest, ShowPageShowsOnePageAndItsButtons) {
    struct Case {
        int children, perPage, page;
        int shown;
        const char* active;
        bool up, down;
    };
    // Five entries at two per page make three pages, so page 9 is clamped to 3, which holds only
    // entry 4. Four entries at four per page fit exactly, and neither button shows.
    const Case cases[] = {
        {5, 2, 9, 3, "4", true, false},    {5, 2, 1, 1, "01", false, true},
        {5, 2, 2, 2, "23", true, true},    {4, 4, 1, 1, "0123", false, false},
        {3, 5, 2, 1, "012", false, false}, {5, 2, 0, 1, "01", false, true}, // a page below 1 reads as the first
        {5, 0, 1, 1, "0", false, true},                                     // so does a page size below 1
    };
    for (const Case& c : cases) {
        engine::SceneObject& list = MakeList(c.children);
        engine::SceneObject& up = engine::SceneObject::CreateUI("Up", nullptr);
        engine::SceneObject& down = engine::SceneObject::CreateUI("Down", nullptr);
        EXPECT_EQ(TransformExtension::ShowPage(&list.transform(), c.perPage, c.page, &up, &down), c.shown)
            << c.children << "/" << c.perPage << "/" << c.page;
        EXPECT_EQ(ActiveChildren(list), c.active) << c.children << "/" << c.perPage << "/" << c.page;
        EXPECT_EQ(up.activeSelf(), c.up) << c.children << "/" << c.perPage << "/" << c.page;
        EXPECT_EQ(down.activeSelf(), c.down) << c.children << "/" << c.perPage << "/" << c.page;
        // The loop builds a new list and buttons for each case, so the old ones are destroyed
        // here.
        for (engine::SceneObject* o : {&list, &up, &down})
            o->Destroy();
    }
    engine::SceneObject& empty = MakeList(0);
    // Without children the requested page 3 is not echoed back, and both buttons may be null.
    EXPECT_EQ(TransformExtension::ShowPage(&empty.transform(), 2, 3, nullptr, nullptr), 1);
}

TEST_F(SceneExtensionsTest, ComponentCachesFetchAgainOnceTheComponentIsGone) {
    engine::SceneObject& obj = engine::SceneObject::CreateUI("Label", nullptr);
    // Asking before a Text exists is deliberate: the miss must not stick once one is added.
    EXPECT_EQ(GameExtension::GetText(&obj), nullptr);
    engine::Text& first = obj.AddComponent<engine::Text>();
    EXPECT_EQ(GameExtension::GetText(&obj), &first) << "a cached miss is fetched again";
    EXPECT_EQ(GameExtension::GetRectTransform(&obj), obj.rectTransform());

    first.Destroy();
    // Read before any frame has run, so the cache has to notice the pending destruction itself.
    EXPECT_EQ(GameExtension::GetText(&obj), nullptr) << "a component being destroyed is not handed out";
    // Lets the destruction finish before the same object gets its second Text.
    StepFrames(1);
    engine::Text& second = obj.AddComponent<engine::Text>();
    EXPECT_EQ(GameExtension::GetText(&obj), &second);

    engine::Image& image = obj.AddComponent<engine::Image>();
    EXPECT_EQ(GameExtension::GetImage(&obj), &image);
    EXPECT_EQ(GameExtension::GetImage(nullptr), nullptr);
}

TEST_F(SceneExtensionsTest, GetSpriteMakesOnePictureOfTheWholeTexturePerTexture) {
    std::shared_ptr<engine::Texture> tex = engine::Texture::FromPixels(8, 4, nullptr);
    std::shared_ptr<engine::Sprite> sprite = GameExtension::GetSprite(tex);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 8, 4}));
    EXPECT_EQ(sprite->pivot(), (engine::Vec2{0.5f, 0.5f}));
    // Compares pointers: the second call has to return the same sprite, not an equal one.
    EXPECT_EQ(GameExtension::GetSprite(tex), sprite);
    EXPECT_EQ(GameExtension::GetSprite(nullptr), nullptr);
}

TEST_F(SceneExtensionsTest, LobbyStartUpEmptiesTheCaches) {
    std::shared_ptr<engine::Texture> tex = engine::Texture::FromPixels(8, 4, nullptr);
    std::shared_ptr<engine::Sprite> sprite = GameExtension::GetSprite(tex);
    MyExtension::Init();
    // `sprite` still holds the old picture, so its address can't be reused and a different pointer
    // proves that a new one was made.
    EXPECT_NE(GameExtension::GetSprite(tex), sprite);
    EXPECT_TRUE(DataManagerControl::isInited);
}

TEST_F(SceneExtensionsTest, DOFadeFadesTheImageAndDeactivatesItOnRequest) {
    for (const bool disActive : {false, true}) {
        SCOPED_TRACE(disActive ? "deactivates" : "stays active");
        engine::Image& image = engine::SceneObject::CreateUI("Cover", nullptr).AddComponent<engine::Image>();
        // Fades to alpha 0.25 over half a second. The first check falls halfway, when the object
        // must still be active in both modes, and the second at 0.55 s, after the end.
        MyExtension::DOFade(image, 0.25f, 0.5f, disActive);
        StepSeconds(0.25);
        EXPECT_TRUE(image.owner().activeSelf());
        StepSeconds(0.3);
        EXPECT_FLOAT_EQ(image.color().a, 0.25f);
        EXPECT_EQ(image.owner().activeSelf(), !disActive);
    }
}

TEST_F(SceneExtensionsTest, ClearAllChildrenRemovesFadesOrHides) {
    engine::SceneObject& removed = MakeList(2);
    TransformExtension::ClearAllChildren(&removed.transform(), true, false);
    // The destroyed children are counted only after a frame has run.
    StepFrames(1);
    EXPECT_EQ(removed.childCount(), 0u);

    engine::SceneObject& hidden = MakeList(2);
    TransformExtension::ClearAllChildren(&hidden.transform(), false, false);
    EXPECT_EQ(ActiveChildren(hidden), "");

    engine::SceneObject& faded = MakeList(2);
    // This is child 2, the only one without an image, so "01" below means it alone vanished at
    // once.
    engine::SceneObject::CreateUI("NoImage", &faded);
    TransformExtension::ClearAllChildren(&faded.transform(), false, true);
    EXPECT_EQ(ActiveChildren(faded), "01") << "a child without an image goes at once";
    // 0.1 s lies inside the fade of 0.25 s; the next step brings the total to 0.3 s, past its end.
    StepSeconds(0.1);
    EXPECT_EQ(ActiveChildren(faded), "01");
    StepSeconds(0.2);
    EXPECT_EQ(ActiveChildren(faded), "");
    EXPECT_FLOAT_EQ(faded.GetChild(0)->GetComponent<engine::Image>()->color().a, 0.0f);
}

TEST_F(SceneExtensionsTest, PunchShakeKeepsShakingWithinItsAmplitudeUntilKilled) {
    engine::SceneObject& obj = engine::SceneObject::Create("Shaken", nullptr);
    obj.transform().localPosition({10, 20, 30});
    // A frequency of 4 gives 0.25 s each way. Amplitude 5 times the scale allows ±5 on x and ±10
    // on y, and the zero keeps z at 30.
    TransformExtension::DOPunchShake(&obj.transform(), 4.0f, 5.0f, {1, 2, 0});
    bool moved = false;
    for (int frame = 0; frame < 180; ++frame) {
        StepFrames(1);
        const engine::Vec3 p = obj.transform().localPosition();
        EXPECT_LE(std::abs(p.x - 10), 5.0f + 1e-3f);
        EXPECT_LE(std::abs(p.y - 20), 10.0f + 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 30);
        // Without this flag a transform that never moved would pass the limits above.
        moved |= p.x != 10 || p.y != 20;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(engine::Tweens::IsTweening(obj.transform())) << "still shaking after three seconds";
    engine::Tweens::Kill(obj.transform());
    // Half a second covers a full round out and back, so a shake that restarted itself after the
    // kill would show up.
    StepFrames(30);
    EXPECT_FALSE(engine::Tweens::IsTweening(obj.transform()));

    // One divided by a frequency of 0 has no usable duration, so no tween may start.
    TransformExtension::DOPunchShake(&obj.transform(), 0.0f, 5.0f, {1, 1, 1});
    EXPECT_FALSE(engine::Tweens::IsTweening(obj.transform()));
}

} // namespace
} // namespace game
