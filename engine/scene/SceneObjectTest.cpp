/*
 * Checks when scene objects run their lifecycle hooks, when destruction and scene loads take
 * effect, and how transforms and rects are computed. Recorder components append their hooks to the
 * shared g_calls, which the lifecycle tests compare with an expected list or count. Attaching a
 * tree runs Awake and OnEnable at once, while Start, Update and deferred destruction need
 * StepFrames. The layout tests do without the recorder and compare positions and sizes directly.
 */
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;
Log g_calls;

// Appends "Name.Hook" for every lifecycle call it receives.
class Recorder : public Behaviour {
public:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        if (recordUpdates) Record("Update");
        if (auto f = onUpdate) f(); // a copy: the callback may clear itself
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    bool recordUpdates = false;
    std::function<void()> onUpdate;

private:
    void Record(const char* hook) { g_calls.push_back(owner().name() + "." + hook); }
};

class SceneObjectTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // g_calls outlives each test, so entries left by an earlier one would break the exact
        // comparisons.
        g_calls.clear();
    }
    // A parent with recorded children, attached in one step so the activation order shows.
    SceneObject& SpawnRecorded(const std::string& name, std::initializer_list<const char*> children) {
        auto root = SceneObject::CreateDetached(name);
        root->AddComponent<Recorder>();
        for (const char* c : children) {
            auto child = SceneObject::CreateDetached(c);
            child->AddComponent<Recorder>();
            root->AdoptChild(std::move(child));
        }
        // Awake and OnEnable run inside this call. The scene then owns the tree, and the returned
        // reference does not keep it alive.
        return SceneManager::ActiveScene().AdoptRoot(std::move(root));
    }
};

// Awake and OnEnable are paired per object going down the tree, while Start comes for the whole
// tree in the next frame. Teardown makes two passes from the last object back, so every OnDisable
// comes before the first OnDestroy.
TEST_F(SceneObjectTest, ActivationRunsParentFirstAndDestroyRunsChildrenFirst) {
    SceneObject& root = SpawnRecorded("A", {"B", "C"});
    StepFrames(1);
    root.Destroy();
    StepFrames(1);
    EXPECT_EQ(g_calls, (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable", "A.Start",
                            "B.Start", "C.Start", "C.OnDisable", "B.OnDisable", "A.OnDisable", "C.OnDestroy",
                            "B.OnDestroy", "A.OnDestroy"}));
}

TEST_F(SceneObjectTest, DetachedTreeRunsNoHooksUntilAttached) {
    auto tree = SceneObject::CreateDetached("T");
    tree->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    SceneManager::ActiveScene().AdoptRoot(std::move(tree));
    EXPECT_EQ(g_calls, (Log{"T.Awake", "T.OnEnable"}));
}

TEST_F(SceneObjectTest, InactiveObjectAwakesOnFirstActivationOnly) {
    SceneObject& obj = SceneObject::Create("X");
    // Must come before AddComponent, which on an active object runs Awake and OnEnable at once.
    obj.SetActive(false);
    obj.AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    obj.SetActive(true);
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(g_calls, (Log{"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnEnable"}));
}

TEST_F(SceneObjectTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    SceneObject& a = SceneObject::Create("A");
    auto& rec = a.AddComponent<Recorder>();
    StepFrames(1);
    g_calls.clear();
    rec.onUpdate = [&] {
        // Without this, another B would be created in each later frame and its hooks would spoil
        // the second list.
        rec.onUpdate = nullptr;
        SceneObject& b = SceneObject::Create("B");
        b.AddComponent<Recorder>().recordUpdates = true;
    };
    StepFrames(1);
    EXPECT_EQ(g_calls, (Log{"B.Awake", "B.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(g_calls, (Log{"B.Awake", "B.OnEnable", "B.Start", "B.Update"}));
}

TEST_F(SceneObjectTest, DestroyDuringUpdateIsDeferredAndRefReadsEmptyAfter) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    auto& ra = a.AddComponent<Recorder>();
    auto& rb = b.AddComponent<Recorder>();
    rb.recordUpdates = true;
    Ref<SceneObject> refB(b);
    ra.onUpdate = [&] {
        ra.onUpdate = nullptr;
        b.Destroy();
        EXPECT_TRUE(refB.Get() != nullptr); // still there until the end of the frame
    };
    StepFrames(1);
    EXPECT_EQ(refB.Get(), nullptr);
    StepFrames(2); // nothing dangling is updated
    // The one update belongs to the frame in which Destroy was called; the two later frames add
    // none.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "B.Update"), 1);
}

// The order goes from a, b, c to c, a, b; then index 99 is clamped to the last place, giving c, b,
// a. A child index or path that does not exist gives null.
TEST_F(SceneObjectTest, SiblingIndexMovesAndClamps) {
    SceneObject& p = SceneObject::Create("P");
    SceneObject& a = SceneObject::Create("a", &p);
    SceneObject& b = SceneObject::Create("b", &p);
    SceneObject& c = SceneObject::Create("c", &p);
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    a.SetSiblingIndex(99);
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(p.GetChild(3), nullptr);
    EXPECT_EQ(p.Find("b"), &b);
    EXPECT_EQ(p.Find("missing/x"), nullptr);
}

TEST_F(SceneObjectTest, ReparentKeepsWorldPositionOrLocal) {
    SceneObject& p = SceneObject::Create("P");
    p.transform().localPosition({10, 0, 0});
    p.transform().localScale({2, 2, 2});
    SceneObject& o = SceneObject::Create("O");
    o.transform().localPosition({4, 4, 0});
    // Keeping the world position rewrites the local one: P sits at x 10 with scale 2, so world 4
    // becomes (4 - 10) / 2 = -3.
    o.SetParent(&p, true);
    EXPECT_NEAR(o.transform().position().x, 4, 1e-4);
    EXPECT_NEAR(o.transform().localPosition().x, -3, 1e-4);
    SceneObject& q = SceneObject::Create("Q");
    q.transform().localPosition({1, 0, 0});
    // Here the local 1 is kept instead, so the world x becomes 10 + 2 * 1 = 12.
    q.SetParent(&p, false);
    EXPECT_NEAR(q.transform().position().x, 12, 1e-4);
    p.SetParent(&q); // a cycle is refused
    EXPECT_EQ(p.parent(), nullptr);
}

TEST_F(SceneObjectTest, DeactivatingParentDisablesChildrenLastFirst) {
    SceneObject& root = SpawnRecorded("A", {"B", "C"});
    g_calls.clear();
    root.SetActive(false);
    EXPECT_EQ(g_calls, (Log{"C.OnDisable", "B.OnDisable", "A.OnDisable"}));
    EXPECT_FALSE(root.GetChild(0)->activeInHierarchy());
    EXPECT_TRUE(root.GetChild(0)->activeSelf());
}

TEST_F(SceneObjectTest, DontDestroyOnLoadSurvivesSceneLoad) {
    SceneManager::Register(1, "One", [](Scene& s) {
        // Lands in the scene being loaded although s is not used: the test later finds it among
        // the active scene's roots.
        SceneObject::Create("FromBuilder");
        (void)s;
    });
    SceneObject& keep = SceneObject::Create("Keep");
    keep.DontDestroyOnLoad();
    Ref<SceneObject> keepRef(keep);
    Ref<SceneObject> dropRef(SceneObject::Create("Drop"));
    ASSERT_TRUE(SceneManager::LoadScene(1));
    StepFrames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    EXPECT_NE(SceneManager::ActiveScene().FindRoot("FromBuilder"), nullptr);
    EXPECT_EQ(SceneManager::ActiveBuildIndex(), 1);
}

TEST_F(SceneObjectTest, AsyncLoadWaitsForActivation) {
    SceneManager::Register(1, "One", [](Scene&) {});
    auto load = SceneManager::LoadSceneAsync(1, false);
    StepFrames(3);
    // With activation held back, progress still reads 0.9 after three frames; the load finishes
    // within one frame of being allowed.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    load->allowSceneActivation(true);
    StepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::ActiveBuildIndex(), 1);
}

// expectedRect holds the lower-left corner measured from the pivot, then width and height.
// expectedLocal is the pivot's place relative to the parent's centre.
struct RectCase {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expectedRect;
    Vec2 expectedLocal;
};

// Size is the anchor span times the parent's size plus sizeDelta, and the rect's corner is minus
// pivot times size. In the inset case the width is 1 * 400 - 20 = 380 and the corner's x is -0.5 *
// 380 = -190. In the bottom-left case the parent's corner (-200, -100) plus (5, 5) gives (-195,
// -95).
TEST_F(SceneObjectTest, RectTransformLayout) {
    const RectCase cases[] = {
        // centred 100x50 in a 400x200 parent
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        // stretched with a 10 px inset
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0}},
        // bottom-left anchored, pivot at its corner, moved 5,5
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {0, 0, 30, 30}, {-195, -95}},
        // top stretch, height 40, pivot top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, -40, 400, 40}, {0, 100}},
    };
    SceneObject& parent = SceneObject::CreateUI("Parent", nullptr);
    parent.rectTransform()->sizeDelta({400, 200});
    for (const RectCase& c : cases) {
        SceneObject& o = SceneObject::CreateUI("Child", &parent);
        RectTransform& rt = *o.rectTransform();
        rt.anchorMin(c.anchorMin);
        rt.anchorMax(c.anchorMax);
        rt.pivot(c.pivot);
        rt.anchoredPosition(c.anchored);
        rt.sizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.rect(), c.expectedRect);
        EXPECT_EQ(rt.localPosition().xy(), c.expectedLocal);
    }
}

TEST_F(SceneObjectTest, ParentResizeMovesAnchoredChildren) {
    SceneObject& parent = SceneObject::CreateUI("Parent", nullptr);
    parent.rectTransform()->sizeDelta({400, 200});
    SceneObject& corner = SceneObject::CreateUI("Corner", &parent);
    corner.rectTransform()->anchorMin({1, 1});
    corner.rectTransform()->anchorMax({1, 1});
    // The right edge lies half of 400 from the parent's centre. This read also caches the corner's
    // world matrix, so the next one would still give 200 if the resize did not mark the child
    // dirty.
    EXPECT_FLOAT_EQ(corner.transform().position().x, 200);
    parent.rectTransform()->sizeDelta({800, 200});
    EXPECT_FLOAT_EQ(corner.transform().position().x, 400);
}

// A rect is kept between reads: each change below, to this rect or to any above it, must show at once.
TEST_F(SceneObjectTest, KeptRectFollowsEverySizeAboveIt) {
    SceneObject& top = SceneObject::CreateUI("Top", nullptr);
    SceneObject& other = SceneObject::CreateUI("Other", nullptr);
    other.rectTransform()->sizeDelta({60, 60});
    SceneObject& middle = SceneObject::CreateUI("Middle", &top);
    SceneObject& leaf = SceneObject::CreateUI("Leaf", &middle);
    RectTransform& t = *top.rectTransform();
    RectTransform& m = *middle.rectTransform();
    RectTransform& l = *leaf.rectTransform();
    t.sizeDelta({400, 200});
    m.Stretch();
    l.anchorMin({0, 0});
    l.anchorMax({1, 1});
    l.sizeDelta({-20, -20});
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 leafSize;
    };
    // Steps build on one another, so their order matters. In the last, middle fills the 60x60
    // other while leaf keeps its size deltas of -200 (100 wide in a 300 parent) and -20, giving 60
    // - 200 = -140 and 60 - 20 = 40. A negative size is kept, not clamped.
    const Step steps[] = {
        {"start", [] {}, {380, 180}},
        {"top resized",
         [&] {
             t.sizeDelta({300, 100});
         },
         {280, 80}},
        {"middle moved",
         [&] {
             m.anchoredPosition({40, 40});
         },
         {280, 80}},
        {"middle edge",
         [&] {
             // The move left middle's left edge at 40, and its right edge is now 300 - 10 = 290,
             // so it is 250 wide and leaf 250 - 20 = 230.
             m.offsetMax({-10, 40});
         },
         {230, 80}},
        {"middle anchors",
         [&] {
             // The offsets stay as they were: half of 300 less 50 makes middle 100 wide, and leaf
             // 80.
             m.anchorMax({0.5f, 1});
         },
         {80, 80}},
        {"middle restretched", [&] { m.Stretch(); }, {280, 80}},
        {"leaf width", [&] { l.SetSizeWithCurrentAnchors(0, 100); }, {100, 80}},
        {"middle reparented", [&] { middle.SetParent(&other, false); }, {-140, 40}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(l.rect().size(), step.leafSize) << step.what;
        EXPECT_EQ(l.rect().size(), step.leafSize) << step.what << ", read again";
    }
}

} // namespace
} // namespace engine
