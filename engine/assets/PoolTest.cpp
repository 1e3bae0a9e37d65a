/*
 * Runs the pool in a test scene with a probe component that counts its Awake, OnEnable and
 * OnDisable calls. The fixture registers the probe and parses one template, so a test can tell a
 * reused copy from a new one by its address and its counters. Destroyed objects are looked at only
 * after a frame has been stepped. Log capture starts just before the calls expected to warn, which
 * keeps the line counts exact.
 */
#include "engine/assets/Pool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// Counts its lifecycle calls.
class PoolProbe : public Behaviour {
public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class PoolTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The template refers to the component by this string, so the type has to be registered
        // before a copy is built.
        ComponentRegistry::Register<PoolProbe>("PoolProbe");
        // An inactive root: a spawned copy is active all the same.
        m_bubble = Template::Parse(R"({"active": false, "rect": {"anchoredPosition": [5, 6], "sizeDelta": [50, 20]},
                                       "components": [{"type": "PoolProbe"}]})",
                                   "UIPrefabs/Items/Bubble");
        ASSERT_NE(m_bubble, nullptr);
    }
    std::shared_ptr<const Template> m_bubble;
};

TEST_F(PoolTest, DespawnedCopyIsReusedReparentedAndReset) {
    Pool pool("Bubbles");
    SceneObject& chatA = SceneObject::CreateUI("ChatA", nullptr);
    SceneObject& chatB = SceneObject::CreateUI("ChatB", nullptr);

    SceneObject* first = pool.Spawn(m_bubble, &chatA); // starts the set "Bubble"
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool.HasSet("Bubble"));
    EXPECT_EQ(first->parent(), &chatA);
    EXPECT_TRUE(first->activeInHierarchy());
    // Moves and scales the copy away from the template's values, so that the reset on reuse shows:
    // without it the position would still be (100, 100) and the scale 3.
    first->rectTransform()->anchoredPosition({100, 100});
    first->transform().localScale({3, 3, 3});

    ASSERT_TRUE(pool.Despawn(*first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), pool.root());
    EXPECT_EQ(pool.ParkedCount("Bubble"), 1);

    SceneObject* again = pool.Spawn("Bubble", &chatB);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->parent(), &chatB);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->rectTransform()->anchoredPosition(), Vec2(5, 6));
    EXPECT_EQ(again->transform().localScale(), Vec3(1, 1, 1));
    const PoolProbe* probe = again->GetComponent<PoolProbe>();
    // Spawn, despawn, spawn gives two enables and one disable, while the single Awake shows that
    // the same object was kept.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->disables, 1);

    // With the only copy in use, the next spawn makes a new one.
    SceneObject* second = pool.Spawn("Bubble", &chatB);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.SpawnedCount("Bubble"), 2);
}

TEST_F(PoolTest, PreloadParksCopiesThatWakeOnlyWhenSpawned) {
    Pool pool("Backgrounds");
    ASSERT_TRUE(pool.AddSet(m_bubble, 3));
    EXPECT_EQ(pool.ParkedCount("Bubble"), 3);
    EXPECT_EQ(pool.root()->childCount(), 3u);
    // Preloaded copies are switched off before they join the scene, so Awake has not run yet.
    EXPECT_EQ(pool.root()->GetChild(0)->GetComponent<PoolProbe>()->awakes, 0);
    EXPECT_TRUE(pool.Preload("Bubble", 2)); // already holds enough
    EXPECT_EQ(pool.ParkedCount("Bubble"), 3);

    SceneObject* copy = pool.Spawn("Bubble", nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->GetComponent<PoolProbe>()->awakes, 1);
    // Three parked copies less the one just spawned: Spawn took from the parked list and built
    // nothing.
    EXPECT_EQ(pool.ParkedCount("Bubble"), 2);
    testing::LogCapture log(testing::LogCapture::Warnings);
    EXPECT_FALSE(pool.AddSet(m_bubble)); // one set per template name
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(PoolTest, DestroyedPoolTakesItsCopiesAndRefusesWork) {
    auto pool = std::make_unique<Pool>("Chapter1");
    SceneObject& chat = SceneObject::CreateUI("Chat", nullptr);
    // Held as a Ref, which can still be tested after the object is gone; a raw pointer would
    // dangle.
    Ref<SceneObject> spawned = pool->Spawn(m_bubble, &chat);
    ASSERT_TRUE(pool->AddSet(Template::Parse(R"({"name": "Rain"})", "Prefabs/Rain"), 1));
    // The only Bubble copy is under the chat, so the first child of the pool's object is the
    // parked Rain copy.
    Ref<SceneObject> parked = pool->root()->GetChild(0);
    ASSERT_TRUE(spawned && parked);

    pool->DestroyPool();
    // The references are expected to be empty only after a frame has passed, not straight after
    // DestroyPool.
    StepFrames(1);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(parked);
    EXPECT_TRUE(pool->destroyed());

    testing::LogCapture log(testing::LogCapture::Warnings);
    EXPECT_EQ(pool->Spawn("Bubble", &chat), nullptr);
    EXPECT_EQ(pool->Spawn(m_bubble, &chat), nullptr);
    EXPECT_FALSE(pool->Preload("Bubble", 1));
    // One line for each of the three calls: the Spawn that takes a template stops at its own check
    // and never reaches the Spawn by name, which would log again.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("Pool 'Chapter1'"), std::string::npos);
    // The destroyed copy has left the chat, and the refused spawns added nothing to it.
    EXPECT_EQ(chat.childCount(), 0u);

    // The pool's object destroyed by someone else counts as a destroyed pool too.
    Pool other("Other");
    other.root()->Destroy();
    StepFrames(1);
    EXPECT_TRUE(other.destroyed());
    EXPECT_EQ(other.Spawn(m_bubble, nullptr), nullptr);
}

TEST_F(PoolTest, UnknownSetsAndForeignObjectsAreRefused) {
    Pool pool("Pool");
    SceneObject& stranger = SceneObject::Create("Stranger");
    SceneObject* copy = pool.Spawn(m_bubble, nullptr);
    ASSERT_NE(copy, nullptr);
    testing::LogCapture log(testing::LogCapture::Warnings);
    EXPECT_EQ(pool.Spawn("NoSuchSet", nullptr), nullptr);
    EXPECT_FALSE(pool.Despawn(stranger));
    // The refusal comes before any change, so the foreign object is still active.
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_TRUE(pool.Despawn(*copy));
    // The copy is in the parked list now, which gives a different message from that for a
    // stranger.
    EXPECT_FALSE(pool.Despawn(*copy));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("no set 'NoSuchSet'"), std::string::npos);
    EXPECT_NE(log.lines[1].find("not spawned by this pool"), std::string::npos);
    EXPECT_NE(log.lines[2].find("parked already"), std::string::npos);

    // A copy destroyed while spawned just leaves its set.
    SceneObject* lost = pool.Spawn("Bubble", nullptr);
    lost->Destroy();
    StepFrames(1);
    EXPECT_EQ(pool.SpawnedCount("Bubble"), 0);
    EXPECT_NE(pool.Spawn("Bubble", nullptr), nullptr);
}

} // namespace
} // namespace engine
