/*
 * Exercises the resource manager against real pools and template files written by the fixture. The
 * pool tests build an engine manager by hand, switch chapters through a helper, and follow objects
 * as they are spawned, returned, reused or destroyed with their pool. They compare object
 * addresses to tell a reused copy from a new one. The final test needs no pools: it captures the
 * log and checks that a failed template reports its reason on repeated requests.
 */
#include "framework/data/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Pool.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/LogCapture.h"
#include "framework/data/PoolManager.h"
#include "framework/modules/EngineManager.h"
#include "framework/testing/FrameworkFixture.h"

namespace game {
namespace {

// An engine manager that never starts the game (its object stays inactive), with a three-chapter
// background pool list and a close-up pool, and background and close-up templates on disk.
class ResourcePoolTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        WriteFile("Prefabs/ChatBackGround/Room.json", R"({"rect": {}})");
        WriteFile("UITexture/CharExpressions/CloseUp/Eye.json", R"({"rect": {}})");
        engine::SceneObject& root = engine::SceneObject::Create("EngineManager");
        // The object is made inactive before the component is added; in the other order the
        // manager could start the game.
        root.SetActive(false);
        engineManager = &root.AddComponent<EngineManager>();
        EngineManager::Instance = engine::Ref<EngineManager>(engineManager);
        engine::SceneObject& poolsObj = engine::SceneObject::Create("Pools");
        poolsObj.SetActive(false);
        pools = &poolsObj.AddComponent<PoolManager>();
        poolsObj.SetActive(true);
        // Cutting the list to three fixes the bounds the tests rely on: chapters 1 to 3 have a
        // pool, and chapter 4 lies past the end.
        while (pools->pools.size() > 3)
            pools->pools.pop_back();
        engineManager->backGroundPools = engine::Ref<PoolManager>(pools);
        // Only the close-up pool is set here. The background pool stays unset until BeginChapter,
        // which the test without a pool depends on.
        engineManager->closeUpPool = std::make_unique<engine::Pool>("CloseUps");
        stage = &engine::SceneObject::CreateUI("Stage", nullptr);
    }
    void TearDown() override {
        // Instance is static and would otherwise still refer to this test's manager when the next
        // test begins.
        EngineManager::Instance.Reset();
        FrameworkFixture::TearDown();
    }
    // The calendar's chapter change.
    void BeginChapter(int chapter) {
        // Chapters count from 1 while the list counts from 0, so chapter 2 uses pools[1]. The new
        // pool is in place before the previous chapter's is retired, and chapter 1 has none to
        // retire.
        engineManager->backGroundPool = pools->ActivePool(chapter);
        if (chapter > 1) pools->DeactivePool(chapter - 1);
    }
    EngineManager* engineManager = nullptr;
    PoolManager* pools = nullptr;
    engine::SceneObject* stage = nullptr;
};

TEST_F(ResourcePoolTest, ABackgroundStartsItsSetOnFirstUseAndIsReusedAfterItsReturn) {
    BeginChapter(1);
    ResourceManager& resources = ResourceManager::Instance();
    engine::SceneObject* first = resources.InstantiateChatBackGround("Room", stage);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), stage);
    EXPECT_TRUE(engineManager->backGroundPool->HasSet("Room"));
    resources.RemoveChatBackGround(first);
    EXPECT_FALSE(first->activeSelf());
    // The same address shows that the returned copy was handed out again rather than a second one
    // built.
    EXPECT_EQ(resources.InstantiateChatBackGround("Room", stage), first);
    // "Missing" has neither a set in the pool nor a template on disk, so both routes fail.
    EXPECT_EQ(resources.InstantiateChatBackGround("Missing", stage), nullptr);
    resources.RemoveChatBackGround(nullptr);
}

TEST_F(ResourcePoolTest, AChapterChangeActivatesItsPoolAndDestroysTheEarlierOnes) {
    BeginChapter(1);
    // A Ref turns false once its object is destroyed, which is checked below; a raw pointer would
    // be left dangling.
    engine::Ref<engine::SceneObject> early(ResourceManager::Instance().InstantiateChatBackGround("Room", stage));
    BeginChapter(2);
    BeginChapter(3);
    StepFrames(1);
    // Starting chapter 2 retires pools[0] and starting chapter 3 retires pools[1], so only the
    // third remains.
    EXPECT_TRUE(pools->pools[0]->destroyed());
    EXPECT_TRUE(pools->pools[1]->destroyed());
    EXPECT_FALSE(pools->pools[2]->destroyed());
    EXPECT_TRUE(pools->pools[2]->root()->activeSelf());
    EXPECT_FALSE(early) << "a background lives and dies with its chapter's pool";
    EXPECT_NE(ResourceManager::Instance().InstantiateChatBackGround("Room", stage), nullptr);

    BeginChapter(1); // an earlier chapter again: its pool is gone and spawns nothing
    EXPECT_EQ(ResourceManager::Instance().InstantiateChatBackGround("Room", stage), nullptr);
    // Both ends of the range are tried: 4 is one past the three pools, and 0 is one before the
    // first chapter.
    EXPECT_EQ(pools->ActivePool(4), nullptr);
    EXPECT_EQ(pools->ActivePool(0), nullptr);
    pools->DeactivePool(99); // past the list: every pool that still exists, no further
    EXPECT_TRUE(pools->pools[2]->destroyed());
}

TEST_F(ResourcePoolTest, CloseUpsComeFromTheirPoolAndAMissingOneGivesNothing) {
    ResourceManager& resources = ResourceManager::Instance();
    engine::SceneObject* eye = resources.InstantiateChatCloseUp("Eye", stage);
    ASSERT_NE(eye, nullptr);
    resources.RemoveChatCloseUp(eye);
    // A returned copy is parked under the pool's root, no longer under the stage it was shown on.
    EXPECT_EQ(eye->parent(), engineManager->closeUpPool->root());
    EXPECT_EQ(resources.InstantiateChatCloseUp("Eye", stage), eye);
    EXPECT_EQ(resources.InstantiateChatCloseUp("Mouth", stage), nullptr);
}

TEST_F(ResourcePoolTest, WithoutAPoolNothingSpawnsAndAReturnedCopyIsHidden) {
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_EQ(resources.InstantiateChatBackGround("Room", stage), nullptr); // no chapter has begun
    engine::SceneObject& stray = engine::SceneObject::CreateUI("Stray", stage);
    // No background pool is assigned yet, so the return path can only hide the object.
    resources.RemoveChatBackGround(&stray);
    EXPECT_FALSE(stray.activeSelf());
    BeginChapter(1);
    engine::SceneObject& foreign = engine::SceneObject::CreateUI("Foreign", stage);
    // Here a pool exists but did not spawn this object; Despawn turns it down and the manager
    // hides it itself.
    resources.RemoveChatBackGround(&foreign); // not one of the pool's copies
    EXPECT_FALSE(foreign.activeSelf());
}

} // namespace
} // namespace game

namespace game {
namespace {

class ResourceManagerTest : public testing::FrameworkFixture {};

// A template that fails says why, every time it is asked for, and is read from disk once.
TEST_F(ResourceManagerTest, AFailedTemplateNamesItsReasonEachTime) {
    WriteFile("UIPrefabs/Broken.json", "{\"rect\": {},\n \"components\": [}");
    engine::testing::LogCapture log;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/Broken", nullptr), nullptr);
    EXPECT_EQ(ResourceManager::Instance().InstantiateSceneObject("UIPrefabs/Missing", nullptr), nullptr);
    // One line is expected for each failed call, two for Broken and one for Missing. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(log.lines.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(log.lines[i].find("gameObj is Null 'UIPrefabs/Broken'"), std::string::npos) << log.lines[i];
        // On the second pass the manager already holds a cached miss, so finding the syntax error
        // again shows that the reason was fetched anew from the resource layer.
        EXPECT_NE(log.lines[i].find("syntax error at line 2"), std::string::npos) << log.lines[i];
    }
    EXPECT_NE(log.lines[2].find("gameObj is Null 'UIPrefabs/Missing'"), std::string::npos) << log.lines[2];
}

} // namespace
} // namespace game
