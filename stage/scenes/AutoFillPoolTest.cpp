// A chapter's background pool filled from a range of background ids when the chapter begins.
#include "stage/scenes/AutoFillPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Pool.h"
#include "engine/assets/Templates.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/LogCapture.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/PoolManager.h"
#include "framework/testing/FrameworkFixture.h"
#include "proto/DataRecords.pb.h"

namespace game {
namespace {

// Gives each test a data folder with good and bad backgrounds, so that a single fill meets every
// outcome: added, already held, out of range and failed.
class AutoFillPoolTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        for (const char* name : {"BG_Station", "BG_Room", "BG_Far"})
            WriteFile(std::string("Prefabs/ChatBackGround/") + name + ".json", R"({"rect": {}})");
        // The JSON breaks off after the colon, so the file exists but cannot be parsed.
        WriteFile("Prefabs/ChatBackGround/BG_Torn.json", R"({"rect": )");
        std::vector<std::string> records;
        // The ids are deliberately out of order. Of those in 610–629, 613 has a torn file, 614 a
        // name that is a path, and 615 no file at all; 700 lies outside that range.
        const std::pair<int, const char*> backgrounds[] = {{620, "BG_Room"},    {612, "BG_Station"}, {613, "BG_Torn"},
                                                           {614, "../BG_Room"}, {615, "BG_Gone"},    {700, "BG_Far"}};
        for (const auto& [id, name] : backgrounds) {
            data::TEXBackGround record;
            record.set_id(id);
            record.set_texname(name);
            records.push_back(record.SerializeAsString());
        }
        m_data.WriteData("TEXBackGround", testing::ListBytes(records));
        // Released after the write, so that the next lookup reads these records and not a table
        // held from before.
        DataManager<data::TEXBackGround>::Release();
        engine::ComponentRegistry::Register<PoolManager>("PoolManager");
    }
    void TearDown() override {
        DataManager<data::TEXBackGround>::Release();
        FrameworkFixture::TearDown();
    }
    // The pools as a content template lays them out: chapter 2 fills 610–629 and already holds BG_Room.
    PoolManager& Pools() {
        // The empty first entry takes chapter 1's place, which puts chapter 2's pool at index 1.
        WriteFile("Prefabs/BackGroundPools.json", R"({"components": [{"type": "PoolManager", "pools": [{},
            {"sets": [{"template": "Prefabs/ChatBackGround/BG_Room", "preload": 1}],
             "autoFill": {"minID": 610, "maxID": 629}}]}]})");
        engine::SceneObject* object = engine::Templates::Instantiate("Prefabs/BackGroundPools", nullptr);
        PoolManager* pools = object ? object->GetComponent<PoolManager>() : nullptr;
        EXPECT_TRUE(pools);
        return *pools;
    }

    testing::DataFolder m_data;
};

TEST_F(AutoFillPoolTest, AChapterPoolFillsFromItsRangeWhenTheChapterBegins) {
    PoolManager& pools = Pools();
    ASSERT_EQ(pools.pools.size(), 2u);
    const std::shared_ptr<engine::Pool> pool = pools.pools[1];
    EXPECT_FALSE(pool->HasSet("BG_Station")) << "nothing is built before the chapter";

    // Creat() logs every loaded name at Info level; leaving those lines out means the capture
    // holds warnings and worse only.
    engine::testing::LogCapture log(engine::testing::LogCapture::NotInfo);
    ASSERT_EQ(pools.ActivePool(2), pool);
    EXPECT_EQ(pool->ParkedCount("BG_Station"), 1);
    // Record 620 is in the range too, but its set exists already, so the one copy from "preload"
    // is not joined by a second.
    EXPECT_EQ(pool->ParkedCount("BG_Room"), 1) << "a set the pool holds is left as it is";
    EXPECT_FALSE(pool->HasSet("BG_Far")) << "outside the range";
    // Each template that cannot be had is told once and passed over; nothing else is logged.
    ASSERT_EQ(log.lines.size(), 3u) << ::testing::PrintToString(log.lines);
    // The loader's own reason follows the underscores, so only the part that Creat() writes is
    // matched.
    EXPECT_EQ(log.Count("Miss: BG_Torn_____"), 1);
    // Here the whole line is known: the name is refused before any load, and the preset error text
    // is what gets logged.
    EXPECT_EQ(log.Count("Miss: ../BG_Room_____not a plain name"), 1);
    EXPECT_EQ(log.Count("Miss: BG_Gone_____"), 1);

    log.lines.clear();
    pools.ActivePool(2);
    EXPECT_EQ(pool->ParkedCount("BG_Station"), 1) << "the fill runs once";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AutoFillPoolTest, ARangeUpToTheLargestIdEnds) {
    engine::SceneObject& object = engine::SceneObject::Create("Pool");
    // The object has to be inactive before the component is added; otherwise Awake() could run
    // while the pool is unset and the range still empty.
    object.SetActive(false);
    AutoFillPool& fill = object.AddComponent<AutoFillPool>();
    fill.targetPool = std::make_shared<engine::Pool>("Chapter", &object);
    fill.minID = 650;
    // A loop counting ids up to this limit would overflow on its last step; filtering the table's
    // records ends after the six written here, and only 700 is in range.
    fill.maxID = 2147483647;
    engine::testing::LogCapture log(engine::testing::LogCapture::NotInfo);
    object.SetActive(true);
    EXPECT_TRUE(fill.targetPool->HasSet("BG_Far"));
    // Activation has already added BG_Far, so a second fill finds the set and counts nothing.
    EXPECT_EQ(fill.Creat(), 0);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
} // namespace game
