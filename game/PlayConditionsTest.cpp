/*
 * Checks how condition values compare and print, then how the registry of names reads live engine
 * and manager state. The first two tests work on plain values without a fixture. The rest share
 * one that clears the registry, registers the game's conditions afresh, and afterwards drops the
 * conditions and the game singletons, because that state is static and would leak from test to
 * test. Where a test needs a manager to be missing, it reads first and creates the manager later.
 */
#include "game/PlayConditions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "story/script/FlagStateManager.h"

namespace game {
namespace {

// One row states that `actual op expected` gives `holds`. The operator is kept as script text, so
// running a row also exercises ParseCompareOp.
struct CompareCase {
    PlayValue actual;
    const char* op;
    const char* expected;
    bool holds;
};

TEST(PlayConditionsTest, NumbersCompareAsNumbersAndTextAsText) {
    const CompareCase cases[] = {
        {PlayValue::Of(3), "==", "3", true},
        {PlayValue::Of(3), "==", "3.0", true}, // the same number written another way
        {PlayValue::Of(3), "<", "10", true},   // as text "3" > "10"
        {PlayValue::Of(2.5), ">=", "2.5", true},
        {PlayValue::Of(2.5), ">", "2.5", false},
        {PlayValue::Of(-1), "<=", "-1", true},
        {PlayValue::Of(4), "!=", "+4", false},
        {PlayValue::Of(3), "==", "three", false}, // a number against a word: text "3"
        {PlayValue::Of(3), "!=", "three", true},
        {PlayValue::Of("10"), "<", "9", true}, // a text that looks like a number stays text
        {PlayValue::Of("Start"), "==", "Start", true},
        {PlayValue::Of("Start"), "==", "start", false},
        {PlayValue::Of(""), "==", "", true},
        {PlayValue::Of(true), "==", "true", true},
        {PlayValue::Of(false), "!=", "true", true},
        {PlayValue::Of("你好，世界"), "contains", "世界", true},
        {PlayValue::Of("hello world"), "contains", "lo w", true},
        {PlayValue::Of("hello"), "contains", "Hello", false},
        {PlayValue::Of(1234), "contains", "23", true},
        {PlayValue::Unavailable("x"), "==", "", false},
        {PlayValue::Unavailable("x"), "!=", "anything", false}, // never passes on missing state
        {PlayValue::Unavailable("x"), "contains", "", false},
    };
    // An operator that does not parse ends the test, since `op` would then mean nothing; a wrong
    // result is just recorded and the remaining rows still run.
    for (const CompareCase& c : cases) {
        CompareOp op{};
        ASSERT_TRUE(ParseCompareOp(c.op, op)) << c.op;
        EXPECT_EQ(Compare(c.actual, op, c.expected), c.holds)
            << c.actual.ToString() << " " << c.op << " " << c.expected;
    }
    // ParseCondition takes a word that is no operator as part of the name, so these near misses
    // have to be refused for `day = 3` to be reported.
    CompareOp op{};
    EXPECT_FALSE(ParseCompareOp("=", op));
    EXPECT_FALSE(ParseCompareOp("=<", op));
}

TEST(PlayConditionsTest, ValuesPrintAsAScriptWritesThem) {
    EXPECT_EQ(PlayValue::Of(3.0).ToString(), "3");
    EXPECT_EQ(PlayValue::Of(-12).ToString(), "-12");
    EXPECT_EQ(PlayValue::Of(1.5).ToString(), "1.5");
    EXPECT_EQ(PlayValue::Of(true).ToString(), "true");
    EXPECT_EQ(PlayValue::Unavailable("no calendar").ToString(), "unavailable (no calendar)");
}

class PlayConditionsRegistryTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The registry outlives a test, so names left by an earlier one go before the game's own
        // are added.
        PlayConditions::Clear();
        PlayConditions::RegisterGameConditions();
    }
    void TearDown() override {
        PlayConditions::Clear();
        ResetGameSingletons();
        EngineFixture::TearDown();
    }
    // Gives the printed form, in which a missing value reads "unavailable (...)". Tests about
    // availability itself call PlayConditions::Read instead.
    static std::string Read(const char* name) { return PlayConditions::Read(name).ToString(); }
    static bool Knows(const char* name) {
        std::string why;
        return PlayConditions::Knows(name, why);
    }
};

TEST_F(PlayConditionsRegistryTest, NamesAndFamiliesAreCheckedAndExactNamesWin) {
    EXPECT_TRUE(Knows("log.errors"));
    EXPECT_TRUE(Knows("module.Chat.state"));
    EXPECT_TRUE(Knows("flag.12"));
    // The key is the whole path between "screen." and ".open", spaces and colon included. No such
    // object exists here: Knows judges the name, not the current state.
    EXPECT_TRUE(Knows("screen.UIVIEWER LAYER:Chat/UIChat.open"));
    EXPECT_FALSE(Knows("log.error"));
    EXPECT_FALSE(Knows("module.Chatt.state"));
    EXPECT_FALSE(Knows("module..state")); // an empty key names nothing
    EXPECT_FALSE(Knows("flag.twelve"));
    std::string why;
    EXPECT_FALSE(PlayConditions::Knows("module.Foo.state", why));
    EXPECT_NE(why.find("Foo"), std::string::npos) << why;

    // With an empty suffix the family takes any key after "test.", so "test.any" reads as "any".
    // It would read "test.special" as "special"; getting "7" shows that the exact name wins
    // although it was registered later.
    PlayConditions::RegisterFamily("test.", "", [](std::string_view key) { return PlayValue::Of(std::string(key)); });
    PlayConditions::Register("test.special", [] { return PlayValue::Of(7); });
    EXPECT_EQ(Read("test.any"), "any");
    EXPECT_EQ(Read("test.special"), "7");
    PlayConditions::Register("test.special", [] { return PlayValue::Of(8); }); // a module replaces its own
    EXPECT_EQ(Read("test.special"), "8");
    EXPECT_FALSE(PlayConditions::Read("nothing.here").available());
}

TEST_F(PlayConditionsRegistryTest, EngineConditionsFollowTheEngine) {
    engine::Log::SetEcho(false);
    // The count may already be above zero, so the test compares with a reading taken just before.
    const double before = PlayConditions::Read("log.errors").number;
    engine::Log::Error("a test error");
    engine::Log::SetEcho(true);
    EXPECT_EQ(PlayConditions::Read("log.errors").number, before + 1);
    const double frame = PlayConditions::Read("frame").number;
    StepFrames(3);
    EXPECT_EQ(PlayConditions::Read("frame").number, frame + 3);
    // Three steps of 1/60 s make 0.05 s since the fixture started; the tolerance absorbs rounding
    // in the sum.
    EXPECT_NEAR(PlayConditions::Read("time").number, 3.0 / 60.0, 1e-9);
}

TEST_F(PlayConditionsRegistryTest, ScreenIsOpenWhenActiveAndItsScreenSaysSo) {
    // Plain and Next carry no UIBase, UIChat does. Objects without one count as open when active;
    // UIChat also needs its `isactive` flag.
    engine::SceneObject& viewer = engine::SceneObject::CreateUI("UIVIEWER LAYER:Chat", nullptr);
    engine::SceneObject& plain = engine::SceneObject::CreateUI("Plain", &viewer);
    engine::SceneObject& screenObj = engine::SceneObject::CreateUI("UIChat", &viewer);
    UIBase& screen = screenObj.AddComponent<UIBase>();
    engine::SceneObject::CreateUI("Next", &screenObj);

    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/Plain.open"), "true");
    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/Missing.open"), "false");
    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/UIChat.open"), "false"); // active, but not opened
    screen.isactive = true;
    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/UIChat.open"), "true");
    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/UIChat/Next.open"), "true");
    // The screen's own flag stays true here, so the "false" results below come from the inactive
    // root.
    viewer.SetActive(false);
    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/UIChat.open"), "false");
    EXPECT_EQ(Read("screen.UIVIEWER LAYER:Chat/UIChat/Next.open"), "false");
    plain.SetActive(true);
    // A leading slash is accepted, and the object is found although its root is inactive: the
    // search does not look at activity.
    EXPECT_EQ(FindScenePath("/UIVIEWER LAYER:Chat/Plain"), &plain);
    EXPECT_EQ(FindScenePath(""), nullptr);
}

TEST_F(PlayConditionsRegistryTest, ModuleStateAndFlagsReadTheManagersWithoutMakingThem) {
    EXPECT_FALSE(PlayConditions::Read("module.Chat.state").available());
    EXPECT_FALSE(PlayConditions::Read("flag.5").available());
    EXPECT_FALSE(PlayConditions::Read("day").available());
    EXPECT_FALSE(GameManager::HasInstance()); // reading made no manager
    EXPECT_FALSE(FlagStateManager::HasInstance());

    auto record = std::make_shared<ModuleData>();
    record->moduleState = ModuleState::Pause;
    // The record goes straight into the table, without starting a module. Phone gets none, so its
    // state stays unavailable even though the manager now exists.
    GameManager::Instance().moduleDatas.SetValue(ModuleType::Chat, record);
    EXPECT_EQ(Read("module.Chat.state"), "Pause");
    EXPECT_FALSE(PlayConditions::Read("module.Phone.state").available());

    auto table = std::make_shared<FlagStateManager::FlagTable>();
    auto flag = std::make_shared<data::FlagState>();
    flag->set_id(5);
    flag->set_state(2);
    table->SetValue(5, flag);
    FlagStateManager::Instance().flagstates = table;
    // Counted before the reads, so that looking up the absent flag 6 would show up as a new error.
    const int errors = engine::Log::ErrorCount();
    EXPECT_EQ(Read("flag.5"), "2");
    EXPECT_FALSE(PlayConditions::Read("flag.6").available());
    EXPECT_EQ(engine::Log::ErrorCount(), errors); // an unknown flag is not a game error
}

TEST_F(PlayConditionsRegistryTest, ChatTextIsWhatTheLineShowsSoFar) {
    EXPECT_FALSE(PlayConditions::Read("chat.text").available());
    engine::SceneObject& screenObj = engine::SceneObject::CreateUI("UIChat", nullptr);
    UIChat& screen = screenObj.AddComponent<UIChat>();
    engine::Text& label = engine::SceneObject::CreateUI("Content", &screenObj).AddComponent<engine::Text>();
    screen.contentText = engine::Ref<engine::Text>(&label);
    // Wires the screen into the manager by hand; until then "chat.text" was unavailable, not
    // empty.
    ChatManager::Instance().uichat = engine::Ref<UIChat>(&screen);

    label.text("雾港<color=#d01f1fff>灯塔</color>亮了");
    EXPECT_EQ(Read("chat.text"), "雾港灯塔亮了"); // tags are not shown
    // The limit counts characters without the tags: the third one shown is the first inside the
    // colour tag.
    label.visibleCharacters(3);                   // typing: three characters so far
    EXPECT_EQ(Read("chat.text"), "雾港灯");
    label.visibleCharacters(0);
    EXPECT_EQ(Read("chat.text"), "");
    // Takes back the limit of 0, so the empty text below can be put down to the closed screen.
    label.visibleCharacters(-1);
    screenObj.SetActive(false); // a closed screen shows nothing
    EXPECT_EQ(Read("chat.text"), "");
}

} // namespace
} // namespace game
