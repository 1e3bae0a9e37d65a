/*
 * Steps the lose screen and the good ending's credits through game time and checks what they show,
 * sound, save and load. The fixture hooks the façade, the log and the scene manager, so a test
 * acts on a screen, steps the clock and then reads the recorded lists. Those hooks and the time
 * scales are global state, so SetUp and TearDown have to mirror each other; table-driven tests
 * call both by hand between cases. The credits tests build on the same fixture but write a small
 * template of their own, which keeps their run short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameManager.h"
#include "frontend/endings/GoodEndOver.h"
#include "frontend/endings/UIGameOver1.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/dialog/DialogTestSupport.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The ending screens on the shipped over-mask template, with the façade's operations, the error lines
// and the scene loads of the game overs recorded.
class EndingsTest : public testing::DialogFixture {
protected:
    // Runs before each test and again inside the table-driven tests, so it empties the lists
    // itself instead of relying on a new fixture object.
    void SetUp() override {
        DialogFixture::SetUp();
        calls.clear();
        errors.clear();
        loads.clear();
        engine::Log::SetEcho(false);
        // The hook captures this fixture, so TearDown has to clear it before the fixture goes
        // away; the same holds for the log subscription below.
        CallManager::onOperation = [this](const std::string& op) { calls.push_back(op); };
        m_errors = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(m);
        });
        // Scene 1 is the title and scene 2 the game scene; loading either one just notes its
        // number, so a test can tell where a game over led.
        for (int scene : {1, 2})
            engine::SceneManager::Register(scene, "Scene" + std::to_string(scene),
                                           [this, scene](engine::Scene&) { loads.push_back(scene); });
        engine::Tweens::globalTimeScale(1.0f);
        UIGameSettingPopup::settingLock = false;
    }
    // Takes down the hooks first and restores the globals before the base fixture goes. The tweens
    // have to be killed because the dials start a new flip at the end of each one and would never
    // run out.
    void TearDown() override {
        engine::Log::Unsubscribe(m_errors);
        CallManager::onOperation = nullptr;
        UIGameSettingPopup::settingLock = false;
        engine::Tweens::KillAll();
        engine::Tweens::globalTimeScale(1.0f);
        engine::Log::SetEcho(true);
        DialogFixture::TearDown();
    }

    static UIHoverMask& Mask() { return *DialogManager::Instance().uimask.Get(); }
    // Opens the lose screen without the over-mask's own game over path. The object is activated
    // before Show, and the fixed seed makes the random dial steps the same in every run.
    UIGameOver1& OpenLose(int id) {
        Mask().gameOverLose.Get()->SetActive(true);
        UIGameOver1& screen = *Mask().gameoverLose1.Get();
        screen.SeedRandom(7);
        screen.Show(id);
        return screen;
    }
    // Matches the whole recorded text, arguments included: "PlaySFX(1007,false)" does not count
    // for "PlaySFX(1007)".
    int Count(const std::string& op) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == op;
        return n;
    }
    // False for a missing component as well as for one hidden by itself or by a parent.
    static bool Shown(const engine::Component* c) { return c && c->owner().activeInHierarchy(); }
    static float Alpha(const engine::Ref<engine::Image>& image) { return image.Get()->color().a; }
    static float Turn(const engine::Transform& card) {
        const engine::Quat q = card.localRotation();
        // A turn by an angle about x has x = sin(angle/2) and w = cos(angle/2), so twice their
        // arctangent gives the angle back, here in degrees. At 180° w is 0 and atan2 still
        // answers.
        return 2.0f * std::atan2(q.x, q.w) * 57.29578f;
    }

    // One entry per façade call in call order, written as name and arguments, such as "StopBGM()".
    std::vector<std::string> calls;
    std::vector<std::string> errors;
    std::vector<int> loads;

private:
    int m_errors = 0;
};

TEST_F(EndingsTest, DialsStepWithinTheirRangesAndWrapAsTheirRulesSay) {
    struct Case {
        UIGameOver1::Dial dial;
        int value, step, next;
    };
    // Each row is value + step = next. Day 30 + 3 is 33 and wraps to 2, while 27 + 4 is 31 and
    // stands, since 31 is a real day. Weekday 4 + 3 and month 10 + 2 likewise land on their
    // highest value without wrapping.
    const Case cases[] = {
        {UIGameOver1::kDay, 30, 3, 2},   {UIGameOver1::kDay, 31, 4, 4},    {UIGameOver1::kDay, 27, 4, 31},
        {UIGameOver1::kWeek, 7, 4, 4},   {UIGameOver1::kWeek, 4, 3, 7},    {UIGameOver1::kMonth, 12, 1, 1},
        {UIGameOver1::kMonth, 11, 2, 1}, {UIGameOver1::kMonth, 10, 2, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIGameOver1::NextValue(c.dial, c.value, c.step), c.next)
            << c.dial << ": " << c.value << "+" << c.step;

    // The lower bound matters as much as the upper one: a wrapped sum that is an exact multiple of
    // the modulus would come out as 0, which is no day, weekday or month.
    const int lows[] = {1, 1, 1};
    const int highs[] = {31, 7, 12};
    // A fixed seed keeps a failing flip number reproducible.
    std::mt19937 random(11);
    for (int dial = 0; dial < 3; ++dial) {
        const UIGameOver1::DialRule& rule = UIGameOver1::kDials[static_cast<size_t>(dial)];
        int value = rule.first;
        for (int flip = 0; flip < 5000; ++flip) {
            // Each result feeds the next step, so the walk tests values that the rules themselves
            // reach, with steps drawn from the rule's own range.
            value = UIGameOver1::NextValue(static_cast<UIGameOver1::Dial>(dial), value,
                                           std::uniform_int_distribution<int>(rule.stepMin, rule.stepMax)(random));
            ASSERT_GE(value, lows[dial]) << "dial " << dial << " flip " << flip;
            ASSERT_LE(value, highs[dial]) << "dial " << dial << " flip " << flip;
        }
    }
}

TEST_F(EndingsTest, RunningDialsShowOnlyRealDatesAndTurnTheSecondHalfThreeTimesAsFast) {
    Mask().gameOverLose.Get()->SetActive(true);
    UIGameOver1& screen = *Mask().gameoverLose1.Get();
    // Seven separate pictures replace the template's weekday list, so that a face can be matched
    // to its weekday by comparing pointers.
    screen.weeks.clear();
    for (int w = 1; w <= 7; ++w) {
        const std::string path = "UITexture/Test/Week" + std::to_string(w);
        WritePicture(engine::Paths::installDir() + "/" + path + ".png", 8, 8);
        screen.weeks.push_back(engine::Resources::LoadSprite(path));
        ASSERT_NE(screen.weeks.back(), nullptr);
    }
    screen.SeedRandom(7);
    screen.Show(1);
    EXPECT_EQ(screen.days[2].Get()->text(), "2") << "the day dial's first value";
    // Faces 0 and 1 carry the old value and 2 and 3 the new one; 16 is what the day dial holds
    // before its first flip.
    EXPECT_EQ(screen.days[0].Get()->text(), "16");
    EXPECT_EQ(screen.weekFaces[2].Get()->sprite(), screen.weeks[2]) << "weekday 3 is the third picture";
    // Slowed down twenty times, each half of a turn spans many frames.
    engine::Time::timeScale(0.05f);
    float firstHalf = 0, secondHalf = 0;
    float previous = Turn(*screen.dayCenter.Get());
    for (int frame = 0; frame < 300; ++frame) {
        StepFrames(1);
        const float now = Turn(*screen.dayCenter.Get());
        const float step = now - previous;
        // Keeps the largest step seen in each half. A frame that crosses from 88° to 95° mixes
        // both speeds and is left out by the bounds, and the jump back to 0° is negative. The
        // largest step also ignores a frame that only partly moved because it began in the delay.
        if (previous > 1 && now < 89 && step > 0) firstHalf = std::max(firstHalf, step);
        if (previous > 91 && now < 179 && step > 0) secondHalf = std::max(secondHalf, step);
        previous = now;
    }
    engine::Time::timeScale(1.0f);
    std::set<const engine::Sprite*> weekdays;
    for (const auto& sprite : screen.weeks)
        weekdays.insert(sprite.get());
    int restingTurned = 0;                      // frames in a row with the card left turned over
    for (int frame = 0; frame < 300; ++frame) { // 5 s, before part 1 gives way
        StepFrames(1);
        restingTurned = Turn(*screen.dayCenter.Get()) > 179.0f ? restingTurned + 1 : 0;
        // One frame at 180° is tolerated as the end of a turn; two in a row would mean that a
        // finished card was left lying there before its next flip.
        ASSERT_LT(restingTurned, 2) << "each flip starts from the card's front";
        const int day = std::stoi(screen.days[2].Get()->text());
        const int month = std::stoi(screen.months[2].Get()->text());
        ASSERT_TRUE(day >= 1 && day <= 31) << day;
        ASSERT_TRUE(month >= 1 && month <= 12) << month;
        // Comparing with the set also rejects a null picture, which is what a weekday outside 1 to
        // 7 would give.
        ASSERT_TRUE(weekdays.count(screen.weekFaces[2].Get()->sprite().get())) << "a weekday picture";
    }
    EXPECT_GT(screen.FlipCount(UIGameOver1::kDay), 25) << "the dials keep flipping";
    EXPECT_GT(screen.FlipCount(UIGameOver1::kMonth), 20);

    // Both must have been measured before the division: a zero first half would make the ratio
    // meaningless.
    ASSERT_GT(firstHalf, 0);
    ASSERT_GT(secondHalf, 0);
    EXPECT_NEAR(secondHalf / firstHalf, UIGameOver1::kSecondHalfSpeed, 0.1f);
}

TEST_F(EndingsTest, ShowRunsItsTimelineAtNormalSpeedWhateverTheTweenScaleWas) {
    // With the scale left at 12 the whole timeline would be over in about half a second, so the
    // second pass fails at once if Show does not reset it.
    for (const float scale : {1.0f, 12.0f}) {
        engine::Tweens::globalTimeScale(scale);
        calls.clear();
        UIGameOver1& screen = OpenLose(2);
        EXPECT_EQ(Count("PlayMenuSFX(1014)"), 1);
        EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 1.0f);
        EXPECT_TRUE(UIGameSettingPopup::settingLock);
        // The steps add up from Show: mask1 takes 1 s to clear, mask2 is still clear at 4.95 s and
        // visibly darker at 5.25 s, and part 1 gives way to part 2 between 5.95 s and 6.05 s.
        StepSeconds(1.05);
        EXPECT_NEAR(Alpha(screen.mask1), 0.0f, 1e-3f) << "mask1 has cleared";
        StepSeconds(3.9); // 4.95 s
        EXPECT_NEAR(Alpha(screen.mask2), 0.0f, 1e-3f) << "scale " << scale;
        StepSeconds(0.3);
        EXPECT_GT(Alpha(screen.mask2), 0.1f);
        StepSeconds(0.7); // 5.95 s
        EXPECT_FALSE(Shown(screen.part2.Get()));
        EXPECT_EQ(Count("PlayMenuSFX(1006)"), 0);
        StepSeconds(0.1);
        EXPECT_TRUE(Shown(screen.part2.Get()));
        EXPECT_FALSE(Shown(screen.part1.Get()));
        EXPECT_EQ(Count("PlayMenuSFX(1006)"), 1);
        // Both passes use the same screen object, so the parts go back to their opening state by
        // hand, after the tweens that could still move them are gone.
        engine::Tweens::KillAll();
        screen.part1.Get()->owner().SetActive(true);
        screen.part1.Get()->anchoredPosition3D({0, 0, 0});
        screen.part2.Get()->owner().SetActive(false);
    }
}

TEST_F(EndingsTest, AnEndingWithoutAGroupShowsTheFirstGroupAndSaysSo) {
    Mask().gameOverLose.Get()->SetActive(true);
    UIGameOver1& screen = *Mask().gameoverLose1.Get();
    // Gives each group a newspaper of its own, so that the picture on the screen tells which group
    // was used.
    for (size_t i = 0; i < screen.gameoverSpritegroup.size(); ++i) {
        const std::string path = "UITexture/Test/Paper" + std::to_string(i);
        WritePicture(engine::Paths::installDir() + "/" + path + ".png", 8, 8);
        screen.gameoverSpritegroup[i].newsPaper = engine::Resources::LoadSprite(path);
    }
    screen.Show(3);
    // Held as a shared pointer so it can still be compared after the second Show replaces it.
    const auto third = screen.newspapers[0].Get()->sprite();
    EXPECT_EQ(screen.part3.Get(), screen.gameoverSpritegroup[2].part3.Get());
    EXPECT_TRUE(errors.empty());
    // No group has the id 42, so the first group stands in and a single error names the id asked
    // for.
    screen.Show(42);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("42"), std::string::npos) << errors[0];
    EXPECT_EQ(screen.part3.Get(), screen.gameoverSpritegroup[0].part3.Get());
    EXPECT_EQ(screen.newspapers[4].Get()->sprite(), screen.gameoverSpritegroup[0].newsPaper);
    EXPECT_NE(screen.newspapers[4].Get()->sprite(), third);
    EXPECT_NE(third, nullptr);
}

TEST_F(EndingsTest, TheContentPageSoundsEachTimeAndRestartsItsGrowth) {
    UIGameOver1& screen = OpenLose(1);
    engine::SceneObject& page = *screen.contentRoot.Get();
    screen.BTN_ShowContent(true);
    EXPECT_TRUE(page.activeSelf());
    // Part way through the growth; the value just has to be well above the start, so that the
    // restart below shows up as a drop.
    StepSeconds(0.2);
    const float grown = page.transform().localScale().x;
    EXPECT_GT(grown, 5.0f);
    screen.BTN_ShowContent(true); // again while it grows: from 0.1 once more
    EXPECT_NEAR(page.transform().localScale().x, UIGameOver1::kContentFrom, 1e-4f);
    // Counted from the second opening, so the growth has to run its full time again and end at the
    // full size.
    StepSeconds(0.35);
    EXPECT_NEAR(page.transform().localScale().x, UIGameOver1::kContentTo, 1e-3f);
    screen.BTN_ShowContent(false);
    EXPECT_FALSE(page.activeSelf());
    // Open, open again and close: each press sounds, whether or not the page was already showing.
    EXPECT_EQ(Count("PlaySFX(1007,false)"), 3);
}

TEST_F(EndingsTest, OverFadesToTheLastPartAndLeavesForTheTitleOrTheChapterStart) {
    struct Case {
        int id, chapter;
        bool saveThere;
        std::string loads; // the save the game scene is to load
        int scene;
        bool error;
    };
    // Choice 1 leads to the title whether a save exists or not. Choice 2 loads the slot numbered
    // 90 + chapter, so chapter 6 gives "96"; without that save it reports an error and falls back
    // to the title.
    const Case cases[] = {
        {1, 1, true, "", 1, false},  {2, 1, true, "91", 2, false}, {2, 6, true, "96", 2, false},
        {1, 6, false, "", 1, false}, {2, 6, false, "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Over(" + std::to_string(c.id) + ") in chapter " + std::to_string(c.chapter));
        // Ends the previous round and begins a fresh one. The first TearDown pairs with the SetUp
        // that gtest ran, and the last SetUp with the TearDown it will run.
        TearDown();
        SetUp();
        CalendarManager::Instance().currentChapter = c.chapter;
        const std::string slot = std::to_string(90 + c.chapter);
        // The third case stores "96" and the fifth needs it to be absent, so the slot is emptied
        // first and then filled only where the case asks for it.
        if (SaveManager::Instance().store().Exists(slot)) {
            ASSERT_TRUE(SaveManager::Instance().store().Delete(slot));
        }
        if (c.saveThere) {
            save::GameSaveData record;
            record.set_title("chapter start");
            ASSERT_TRUE(SaveManager::Instance().store().Put(slot, record));
        }
        UIGameOver1& screen = OpenLose(c.id == 1 ? 1 : 3);
        engine::Transform* last = screen.part3.Get();
        Mask().GameOver(c.id);
        // The first fade to black takes 1 s; the extra 0.05 s steps past its end, where the
        // callback shows the last part.
        StepSeconds(1.05);
        EXPECT_TRUE(last->owner().activeSelf()) << "the last part shows once the screen is black";
        // The rest of the sequence: 1 s to clear, 3 s of hold and 1 s to black again. The screen
        // leaves at 6 s and the clock now stands at 6.05 s.
        StepSeconds(1.0 + 3.0 + 1.0);
        EXPECT_EQ(SaveManager::Instance().currentDataName, c.loads);
        EXPECT_EQ(errors.size(), c.error ? 1u : 0u);
        // The scene load comes after the game manager's shut-down delay, so the load list is read
        // only once that has passed.
        StepSeconds(GameManager::kShutDownDelay + 0.5);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], c.scene);
    }
}

// Checks content against content: an ending named by a story script but without a group in the
// template would show the first group's newspaper instead of its own.
TEST_F(EndingsTest, EveryEndingTheShippedStoryNamesHasAGroup) {
    std::ifstream in(fs::path(MISTLIGHT_CONTENT_DIR) / "UIPrefabs/Endings/UIGameOver1.json");
    const nlohmann::json screen = nlohmann::json::parse(in);
    std::set<int> groups;
    for (const nlohmann::json& component : screen.at("components"))
        if (component.value("type", "") == "UIGameOver1")
            for (const nlohmann::json& group : component.at("gameoverSpritegroup"))
                groups.insert(group.at("id").get<int>());
    ASSERT_FALSE(groups.empty());

    // Captures what stands between "R,GameOver," and the next percent sign; from "R,GameOver,3%"
    // it takes "3".
    const std::regex command(R"(R,GameOver,([^%]+)%)");
    int endings = 0;
    bool good = false;
    for (const auto& entry : fs::directory_iterator(fs::path(MISTLIGHT_CONTENT_DIR) / "data/ChatBase")) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), command), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // The good ending has no newspaper group, and its name is not a number, so it has to
            // be sorted out before stoi, which throws on such text.
            if (name == "Good1") {
                good = true;
                continue;
            }
            ++endings;
            EXPECT_TRUE(groups.count(std::stoi(name))) << entry.path().filename() << " ends with " << name;
        }
    }
    // Guards against an empty pass: if the pattern matched nothing, the loop above would check
    // nothing and still succeed.
    EXPECT_GE(endings, 3) << "the story's bad endings";
    EXPECT_TRUE(good) << "the story's good ending";
}

TEST_F(EndingsTest, TheGameOverCommandTakesItsFourPaths) {
    struct Case {
        std::string name, current;
        bool win, lose, saved, error;
        int group; // the group whose last part the lose screen holds, -1 none
    };
    // A number opens the lose screen with that group, so "3" gives index 2. "Good1" opens the win
    // screen and writes save "98", unless "98" is the save being played. A name that is neither
    // reports an error and opens the lose screen with the first group.
    const Case cases[] = {
        {"3", "", false, true, false, false, 2},
        {"Good1", "", true, false, true, false, -1},
        {"Good1", "98", false, false, false, false, -1}, // the all-clear replay goes on into the night
        {"bad", "", false, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " with save '" + c.current + "'");
        TearDown();
        SetUp();
        // The win case stores "98" and the replay case after it expects no such save, so the slot
        // is emptied before every case.
        if (SaveManager::Instance().store().Exists("98")) {
            ASSERT_TRUE(SaveManager::Instance().store().Delete("98"));
        }
        SaveManager::Instance().currentDataName = c.current;
        CallManager::Instance().GameOver(c.name);
        // Comparing two booleans with != demands that exactly one is true: either the settings are
        // locked or the run is a replay of "98".
        EXPECT_TRUE(UIGameSettingPopup::settingLock != (c.current == "98")) << "locked unless replaying";
        StepSeconds(0.3);
        EXPECT_EQ(Mask().gameOverWin.Get()->activeSelf(), c.win);
        EXPECT_EQ(Mask().gameOverLose.Get()->activeSelf(), c.lose);
        EXPECT_EQ(SaveManager::Instance().store().Exists("98"), c.saved);
        EXPECT_EQ(!errors.empty(), c.error) << (errors.empty() ? "" : errors[0]);
        // The win and replay rows have no lose screen to look at, hence the -1.
        if (c.group >= 0) {
            UIGameOver1& screen = *Mask().gameoverLose1.Get();
            EXPECT_EQ(screen.part3.Get(), screen.gameoverSpritegroup[static_cast<size_t>(c.group)].part3.Get());
        }
    }
}

// The credits on a small screen of their own: n pictures of 0.5 s each and a staff roll of `alltime`.
class CreditsTest : public EndingsTest {
protected:
    // Writes a template with the given pictures, instantiates it and hands back the running
    // credits. Because the root starts inactive, SetActive is what enables the component, so
    // music, title and slideshow have begun by the time this returns.
    GoodEndOver& Open(int pictures, float alltime) {
        nlohmann::json cgs = nlohmann::json::array();
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < pictures; ++i) {
            cgs.push_back("CG" + std::to_string(i));
            children.push_back(
                {{"name", "CG" + std::to_string(i)}, {"active", false}, {"rect", nlohmann::json::object()}});
        }
        // BlackMask starts inactive, so a test can see that the close is what brings it up; Back
        // is inactive below for the same reason.
        for (const char* name : {"CGMask", "Title", "BlackMask"})
            children.push_back({{"name", name},
                                {"active", std::string(name) != "BlackMask"},
                                {"rect", nlohmann::json::object()},
                                {"components", {{{"type", "Image"}, {"color", "#00000000"}}}}});
        children.push_back({{"name", "Staff"}, {"rect", nlohmann::json::object()}});
        children.push_back({{"name", "Back"},
                            {"active", false},
                            {"rect", nlohmann::json::object()},
                            {"components", {{{"type", "CanvasGroup"}}}}});
        const nlohmann::json screen = {{"name", "Credits"},
                                       {"active", false},
                                       {"rect", nlohmann::json::object()},
                                       {"components",
                                        {{{"type", "GoodEndOver"},
                                          {"cgs", cgs},
                                          {"cgtime", kPicture},
                                          {"cgFadeTime", 0.1},
                                          {"cgMask", "CGMask"},
                                          {"title", "Title"},
                                          {"staffRoot", "Staff"},
                                          {"alltime", alltime},
                                          {"blackMask", "BlackMask"},
                                          {"back", "Back"}}}},
                                       {"children", children}};
        WriteFile("UIPrefabs/Test/Credits.json", screen.dump());
        // The same path is written again for each case, so a cached template would bring back the
        // previous case's pictures and roll length.
        engine::Resources::ClearCache();
        engine::SceneObject* root = engine::Templates::Instantiate("UIPrefabs/Test/Credits", nullptr);
        root->SetActive(true);
        return *root->GetComponent<GoodEndOver>();
    }
    // Short enough to step through, yet longer than two cover fades of 0.1 s, which leaves the
    // middle of each picture uncovered.
    static constexpr float kPicture = 0.5f;
};

TEST_F(CreditsTest, TheCloseComesAfterEveryPictureWhateverTheRollsLength) {
    struct Case {
        int pictures;
        float alltime;
    };
    // No pictures at all, a roll far shorter than the usual one, and a roll that is still
    // scrolling long after the close.
    for (const Case& c : {Case{0, 10.0f}, Case{3, 0.5f}, Case{3, 60.0f}}) {
        SCOPED_TRACE(std::to_string(c.pictures) + " pictures, roll " + std::to_string(c.alltime));
        calls.clear();
        engine::Time::timeScale(0.25f); // slowed by the dial, or skipping: the credits run at normal speed
        engine::Tweens::globalTimeScale(12.0f);
        GoodEndOver& credits = Open(c.pictures, c.alltime);
        EXPECT_EQ(Count("PlayBGM(21)"), 1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        // With three pictures the close is due at 0.2 + 3 × 0.5 = 1.7 s, with none at 0.2 s. The
        // checks stand 0.05 s before and after that moment.
        const double close = GoodEndOver::kFirstWait + c.pictures * kPicture;
        StepSeconds(close - 0.05);
        EXPECT_EQ(Count("StopBGM()"), 1) << "only the one before the music";
        EXPECT_FALSE(credits.blackMask.Get()->owner().activeSelf());
        if (c.pictures > 0) {
            EXPECT_TRUE(credits.lastCG.Get()->activeSelf());
        }
        StepSeconds(0.1);
        EXPECT_EQ(Count("StopBGM()"), 2);
        EXPECT_TRUE(credits.blackMask.Get()->owner().activeSelf());
        EXPECT_FALSE(credits.state);
        if (c.pictures > 0) {
            EXPECT_FALSE(credits.lastCG.Get()->activeSelf());
        }
        // The clock is already 0.05 s past the start of the close, so each fade length lands just
        // behind the step it waits for: first the panel, then the cleared mask.
        StepSeconds(GoodEndOver::kCloseFade);
        EXPECT_TRUE(credits.back.Get()->owner().activeSelf());
        StepSeconds(GoodEndOver::kCloseFade);
        EXPECT_NEAR(credits.blackMask.Get()->color().a, 0.0f, 1e-3f);
        // Removes this round's screen and its tweens, the long roll among them, and steps one
        // frame before the next round opens its own.
        credits.owner().Destroy();
        engine::Tweens::KillAll();
        StepFrames(1);
    }
}

TEST_F(CreditsTest, EachPictureDriftsLeftUnderItsBlackCover) {
    GoodEndOver& credits = Open(2, 5.0f);
    // Just after the first picture has come up at 0.2 s, with its cover still lifting.
    StepSeconds(GoodEndOver::kFirstWait + 0.02);
    engine::RectTransform& first = *credits.cgs[0].Get();
    EXPECT_TRUE(first.owner().activeSelf());
    EXPECT_EQ(credits.id, 0);
    // Now 0.27 s into a picture of 0.5 s: the cover cleared after 0.1 s and does not come back
    // before 0.4 s.
    StepSeconds(kPicture * 0.5);
    EXPECT_LT(first.anchoredPosition().x, -100.0f);
    EXPECT_NEAR(credits.cgMask.Get()->color().a, 0.0f, 1e-3f) << "the cover is lifted mid-picture";
    // Past the end of picture 0, so the second one is up and the first is hidden where its drift
    // ended.
    StepSeconds(kPicture * 0.5);
    EXPECT_EQ(credits.id, 1);
    EXPECT_FALSE(first.owner().activeSelf());
    EXPECT_NEAR(first.anchoredPosition().x, GoodEndOver::kDriftX, 1.0f);
}

} // namespace
} // namespace game
