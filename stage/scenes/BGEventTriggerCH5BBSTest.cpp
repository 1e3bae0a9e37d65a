#include "stage/scenes/BGEventTriggerCH5BBS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Text.h"
#include "proto/DataRecords.pb.h"
#include "stage/scenes/CH5BBSItem.h"

namespace game {
namespace {

// A feed of 16 rows over a table of `records` posts ("post N" by "name N").
class ForumFeedTest : public engine::testing::EngineFixture {
protected:
    BGEventTriggerCH5BBS& MakeFeed(int records) {
        engine::SceneObject& root = engine::SceneObject::CreateUI("Feed", nullptr);
        root.SetActive(false);
        feed = &root.AddComponent<BGEventTriggerCH5BBS>();
        for (int i = 0; i < 16; ++i) {
            engine::SceneObject& row = engine::SceneObject::CreateUI("Row" + std::to_string(i), &root);
            CH5BBSItem& item = row.AddComponent<CH5BBSItem>();
            item.content = &engine::SceneObject::CreateUI("Content", &row).AddComponent<engine::Text>();
            item.name = &engine::SceneObject::CreateUI("Name", &row).AddComponent<engine::Text>();
            feed->items.emplace_back(&item);
        }
        root.SetActive(true);
        feed->itemsContent.clear(); // whatever table the data folder holds
        for (int id = 1; id <= records; ++id) {
            auto record = std::make_shared<data::CH5BBSItemsList>();
            record->set_id(id);
            record->set_content("post " + std::to_string(id));
            record->set_name("name " + std::to_string(id));
            feed->itemsContent[id] = record;
        }
        StepFrames(1);
        return *feed;
    }
    std::string Top() const {
        engine::SceneObject& first = *feed->owner().GetChild(0);
        return first.GetComponent<CH5BBSItem>()->content.Get()->text();
    }
    // The number of the newest post shown (the top row's), after `seconds`, checking one at a time.
    int PostsAfter(double seconds) {
        int shown = std::stoi(Top().substr(5));
        for (int frame = 0; frame < seconds * 60; ++frame) {
            StepFrames(1);
            const int now = std::stoi(Top().substr(5));
            EXPECT_LE(now - shown, 1) << "one post at a time";
            shown = now;
        }
        return shown;
    }

    BGEventTriggerCH5BBS* feed = nullptr;
};

TEST_F(ForumFeedTest, TwoRequestsBringTwentyTwoPostsOneAtATime) {
    MakeFeed(60);
    EXPECT_EQ(Top(), "post 16");
    EXPECT_EQ(feed->owner().GetChild(15)->GetComponent<CH5BBSItem>()->content.Get()->text(), "post 1");
    feed->Invoke("AddMessage", 0);
    feed->Invoke("AddMessage", 0);
    EXPECT_EQ(PostsAfter(60), 38);
    EXPECT_EQ(feed->index, 0);
    // A new post opens from nothing to its full height.
    feed->Invoke("AddMessage", 0);
    StepFrames(2);
    const engine::RectTransform* grown = feed->owner().GetChild(0)->rectTransform();
    EXPECT_LT(grown->sizeDelta().y, 75.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(grown->sizeDelta().y, 75.0f);
    EXPECT_FLOAT_EQ(grown->localScale().y, 1.0f);
}

// Once the records run out the feed stops for good, later requests included.
TEST_F(ForumFeedTest, TwentyRecordsGiveFourMorePostsAndThenNothing) {
    MakeFeed(20);
    feed->Invoke("AddMessage", 0);
    EXPECT_EQ(PostsAfter(30), 20);
    feed->Invoke("AddMessage", 0);
    EXPECT_EQ(PostsAfter(10), 20);
    EXPECT_FALSE(feed->state);
}

} // namespace
} // namespace game
