// The shipped scene backgrounds against their scripts: every hook an event list names is one its script
// has, and running every event of every scene plays only states its animator has, with every reference
// in place (nothing warns, nothing fails).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/data/DataManager.h"
#include "proto/DataRecords.pb.h"
#include "stage/scenes/SceneScriptTestSupport.h"

namespace game {
namespace {

using SceneContentTest = testing::SceneScriptFixture;

TEST_F(SceneContentTest, EveryShippedEventRunsAHookWhoseStatesAndReferencesExist) {
    std::shared_ptr<DataTable<data::TEXBackGround>> table = DataManager<data::TEXBackGround>::GetDictionary();
    ASSERT_TRUE(table);
    int scenes = 0;
    for (const std::shared_ptr<data::TEXBackGround>& record : DataManager<data::TEXBackGround>::GetDataList(*table)) {
        SCOPED_TRACE(record->texname());
        Stage().ChatBGChange(record->id());
        StepFrames(1);
        ChatBackGroundModule* module = Stage().bg1Module.Get();
        ASSERT_TRUE(module);
        BackGroundEvent* script = module->backGroundEvent.Get();
        if (!script) continue;
        ++scenes;
        const std::vector<BGEvent> events = script->eventListener;
        for (const BGEvent& entry : events)
            EXPECT_TRUE(entry.eventListener.empty() || script->HasMethod(entry.eventListener)) << entry.eventListener;
        engine::testing::LogCapture log(engine::testing::LogCapture::NotInfo);
        for (size_t id = 0; id < events.size(); ++id) {
            // A wormhole hook leaves this background; the rest of its list is run on it again.
            if (Stage().currentBackground() != record->id()) {
                StepSeconds(7);
                Stage().ChatBGChange(record->id());
                StepFrames(1);
            }
            Stage().ChatBGEventListener(static_cast<int>(id));
            StepSeconds(0.7);
        }
        StepSeconds(7);
        for (const std::string& line : log.lines)
            ADD_FAILURE() << line;
    }
    EXPECT_GE(scenes, 14);
}

} // namespace
} // namespace game
