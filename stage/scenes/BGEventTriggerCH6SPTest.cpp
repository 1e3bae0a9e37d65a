#include "stage/scenes/BGEventTriggerCH6SP.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace game {
namespace {

using MessageListTest = engine::testing::EngineFixture;

// Each row slides in from the depth while the list scrolls up by its height: 122, and 520 and 760 for
// the tall rows 13 and 14. The last row has no pause: nothing follows it.
TEST_F(MessageListTest, RowsRevealOneByOneAndScrollTheListByTheirHeight) {
    engine::SceneObject& root = engine::SceneObject::CreateUI("List", nullptr);
    BGEventTriggerCH6SP& list = root.AddComponent<BGEventTriggerCH6SP>();
    engine::SceneObject& content = engine::SceneObject::CreateUI("Content", &root);
    list.content = content.rectTransform();
    for (int i = 0; i < 16; ++i) {
        engine::SceneObject& row = engine::SceneObject::CreateUI("Row" + std::to_string(i), &content);
        row.SetActive(false);
        list.items.emplace_back(row.rectTransform());
    }
    list.cds = std::vector<float>(15, 0.5f);
    list.Invoke("ShowMessage", 0);
    StepFrames(2);
    EXPECT_TRUE(list.items[0].Get()->owner().activeSelf());
    EXPECT_FALSE(list.items[1].Get()->owner().activeSelf());
    EXPECT_LT(list.items[0].Get()->anchoredPosition3D().z, -10.0f) << "out of the depth";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(list.items[0].Get()->anchoredPosition3D().z, 0.0f);
    EXPECT_FLOAT_EQ(content.rectTransform()->anchoredPosition().y, 122.0f);
    StepSeconds(7.6);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(list.items[static_cast<size_t>(i)].Get()->owner().activeSelf()) << i;
    EXPECT_NEAR(content.rectTransform()->anchoredPosition().y, 122.0f * 14 + 520 + 760, 0.5f);
}

} // namespace
} // namespace game
