#include "stage/scenes/BackGroundEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/StageTestSupport.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

// A scene script of three hooks: "Lamp" notes its call; "Dark" fades through black on the hub, noting
// the swap in its middle; "Away" does the same and changes the background in the same frame.
class LampScene final : public BackGroundEvent {
public:
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    LampScene() {
        RegisterMethod("Lamp", [this] { calls->push_back("Lamp"); });
        RegisterMethod("Dark", [this] {
            calls->push_back("Dark");
            auto noted = calls;
            engine::Routines::Start(MonoCenter::Instance.Get()->owner(),
                                    FadeLoop([noted] { noted->push_back("swap"); }, 500));
        });
        RegisterMethod("Away", [this] {
            auto noted = calls;
            noted->push_back("Dark");
            engine::Routines::Start(MonoCenter::Instance.Get()->owner(),
                                    FadeLoop([noted] { noted->push_back("swap"); }, 500));
            ChatManager::Instance().uichatExpression.Get()->ChatBGChange(16);
        });
    }
};

class BackGroundEventTest : public testing::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MonoCenter::CreatMonoCenter();
        DialogManager::Instance().Init(ModuleType::Dialog);
        Stage().ChatBGChange(14);
        StepFrames(1);
        ChatBackGroundModule* module = Stage().bg1Module.Get();
        ASSERT_TRUE(module);
        scene = &module->owner().AddComponent<LampScene>();
        scene->eventListener = {
            {"Lamp", 5000, -1}, {"", 700, 4}, {"Dark", 500, 5}, {"Missing", 300, 6}, {"Away", 500, -1}};
        module->backGroundEvent = engine::Ref<BackGroundEvent>(scene);
        hooks = scene->calls;
    }
    static float MaskAlpha() {
        engine::SceneObject* mask = Stage().FilterObject(1, "Mask");
        engine::Image* image = mask ? mask->GetComponent<engine::Image>() : nullptr;
        return image && mask->activeInHierarchy() ? image->color().a : 0.0f;
    }

    LampScene* scene = nullptr;
    std::shared_ptr<std::vector<std::string>> hooks;
};

TEST_F(BackGroundEventTest, EventsRunTheirHooksAndKeepTheirReplayNumbers) {
    engine::testing::LogCapture log(engine::testing::LogCapture::Warnings);
    struct Case {
        int id;
        std::vector<std::string> hooked; // after the trigger and a frame
        int time;
        int eventid; // the stage's replay number afterwards
    };
    const Case cases[] = {
        {0, {"Lamp"}, 5000, -1}, // -1 keeps the saved number
        {1, {}, -1, -1},         // no hook: nothing, not even the number
        {2, {"Dark"}, 500, 5},
        {3, {}, 300, 6}, // a hook the script lacks runs nothing (logged); the number is still taken
        {5, {}, -1, 6},  // past the end of the list
        {-1, {}, -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hooks->clear();
        EXPECT_EQ(Stage().ChatBGEventTime(c.id), c.time);
        Stage().ChatBGEventListener(c.id);
        StepFrames(1);
        EXPECT_EQ(*hooks, c.hooked);
        EXPECT_EQ(Stage().eventid, c.eventid);
    }
    EXPECT_EQ(log.Count("Missing"), 1);
    // An inactive template runs nothing and times -1; a background change forgets both numbers.
    Stage().eventid2 = 21;
    scene->owner().SetActive(false);
    hooks->clear();
    Stage().ChatBGEventListener(0);
    StepFrames(1);
    EXPECT_TRUE(hooks->empty());
    EXPECT_EQ(Stage().ChatBGEventTime(0), -1);
    scene->owner().SetActive(true);
    Stage().ChatBGChange(16);
    EXPECT_EQ(Stage().eventid, -1);
    EXPECT_EQ(Stage().eventid2, -1);
    EXPECT_EQ(Stage().ChatBGEventTime(0), 0) << "a background without an event script";
}

// The zero channel waits the event's time, except for event 0 (one frame) and events that have no time.
TEST_F(BackGroundEventTest, TheScriptWaitsOnTheEventsTime) {
    struct Case {
        const char* line;
        int framesBefore; // frames after which the next instruction has not run yet (0: none)
        int framesAfter;  // frames after which it has
    };
    const Case cases[] = {
        {"%0,A,BGEventListener,0%%0,S,StopBGM%", 0, 1}, // 5000 ms listed, yet one frame
        {"%0,A,BGEventListener,2%%0,S,StopBGM%", 27, 33},
        {"%0,A,BGEventListener,5%%0,S,StopBGM%", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        calls.clear();
        float time = 0;
        TextInstruction::SequenceMap sequences;
        (void)TextInstruction::ContentAnalysis(Line(c.line), ModuleType::Chat, time, sequences);
        if (c.framesBefore) {
            StepFrames(c.framesBefore);
            EXPECT_FALSE(Called("StopBGM()"));
        }
        StepFrames(c.framesAfter - c.framesBefore);
        EXPECT_TRUE(Called("StopBGM()"));
        StepSeconds(1);
    }
}

TEST_F(BackGroundEventTest, AFadeLoopDarkensRunsItsActionAndClearsOutlivingItsTemplate) {
    // The template goes in the same frame as the hook starts the fade, which runs on the hub.
    Stage().ChatBGEventListener(4);
    StepSeconds(0.12);
    EXPECT_EQ(Stage().currentBackground(), 16);
    EXPECT_GT(MaskAlpha(), 0.2f);
    EXPECT_LT(MaskAlpha(), 0.9f);
    EXPECT_EQ(*hooks, std::vector<std::string>{"Dark"});
    for (int frame = 0; frame < 30 && hooks->size() < 2; ++frame) {
        const float before = MaskAlpha();
        StepFrames(1);
        if (hooks->size() == 2) {
            EXPECT_GT(before, 0.85f) << "(nearly) opaque when the action runs";
            EXPECT_NEAR(MaskAlpha(), 0.0f, 0.01f) << "cleared in the same frame";
        }
    }
    EXPECT_EQ(*hooks, (std::vector<std::string>{"Dark", "swap"}));
}

} // namespace
} // namespace game

namespace game {
namespace {

// What a load does with the stage's saved parts, in its order: filters, backgrounds, then the events
// (first, then second), the warm-up being the last one's time.
TEST_F(BackGroundEventTest, ALoadReplaysBothEventsAndShowsTheFilters) {
    Stage().SetFilter(3, "Mask", "00000088-0");
    Stage().SetFilter(2, "Blur", "8");
    Stage().SetFilter(3, "Duang", ""); // forgets itself: not saved
    Stage().eventid = 0;
    Stage().eventid2 = 2;
    StepSeconds(0.6);
    const engine::OrderedMap<std::string, std::string> filters = Stage().filtersState;
    const engine::OrderedMap<int, std::string> backgrounds = Stage().GetBackgrounds();
    const int eventid = Stage().eventid, eventid2 = Stage().eventid2;
    EXPECT_EQ(filters.size(), 2u);

    ChatManager::Instance().ClearExpression(false);
    engine::Tweens::KillAll();
    StepFrames(1);
    ASSERT_FALSE(Stage().FilterObject(3, "Mask")->activeSelf());
    hooks->clear();

    Stage().SetFilter(filters);
    Stage().SetBackGrounds(backgrounds);
    ASSERT_EQ(Stage().currentBackground(), 14);
    ChatBackGroundModule* module = Stage().bg1Module.Get();
    ASSERT_TRUE(module && module->backGroundEvent.Get() == scene) << "the pooled template keeps its script";
    int warmUp = 0;
    for (int replay : {eventid, eventid2}) {
        Stage().ChatBGEventListener(replay);
        warmUp = Stage().ChatBGEventTime(replay);
    }
    StepSeconds(0.6);
    EXPECT_EQ(*hooks, (std::vector<std::string>{"Lamp", "Dark", "swap"}));
    EXPECT_EQ(warmUp, 500) << "the second event's time";
    EXPECT_EQ(Stage().eventid, 5) << "the replayed entry's own number";
    EXPECT_TRUE(Stage().FilterObject(3, "Mask")->activeSelf());
    EXPECT_NEAR(Stage().FilterObject(2, "Blur")->GetComponent<engine::Image>()->material()->GetFloat("_Size"), 8, 0.1f);
}

} // namespace
} // namespace game
