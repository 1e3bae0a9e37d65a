/*
 * Builds scene objects from template files through Templates::Instantiate and checks the tree, the
 * component fields and references, and what was logged. Two small behaviours, registered under the
 * type names the templates use, note their wake-ups in a shared list, so a test can assert the
 * order of reading, wiring and waking. The fixture points the install folder at the test data and
 * clears the resource cache before and after each test, so a cached result does not carry over
 * from one test to the next.
 */
#include "engine/assets/Templates.h"

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// Wake-ups in the order they happened, as "object.component". A global because the components are
// created by type name and cannot be handed a recorder; SetUp empties it.
std::vector<std::string> g_awakes;

class TestLabel : public Behaviour {
public:
    std::string text;
    int size = 0;
    Color color = Color::White();

    void ReadFields(const TemplateFields& f) override {
        text = f.String("text", "");
        // The Typos test relies on this 14: its file gives "big" for the size, and the default
        // must come back.
        size = f.Int("size", 14);
        color = f.Color("color", Color::White());
    }
    void Awake() override { g_awakes.push_back(owner().name() + ".TestLabel"); }
};

// Covers the kinds of reference a template can bind: a component, an object, the owner itself and
// a list.
class TestPanel : public Behaviour {
public:
    Ref<TestLabel> title;
    Ref<SceneObject> titleObject;
    Ref<SceneObject> self;
    std::vector<Ref<SceneObject>> buttons;
    bool readyCalled = false;

    void ReadFields(const TemplateFields& f) override {
        // Bind gets the member itself instead of returning a value, so the reference may be filled
        // in after this call. The tests only require it to be set by the time Awake runs.
        f.Bind("title", title);
        f.Bind("titleObject", titleObject);
        f.Bind("self", self);
        f.BindList("buttons", buttons);
    }
    void OnTemplateReady() override { readyCalled = true; }
    // Records what the panel can see when it wakes: references must be bound by then.
    void Awake() override {
        // A missing reference is recorded as "unbound" rather than dereferenced, so a wiring
        // mistake shows up as a readable difference in the wake-up list.
        const TestLabel* label = title.Get();
        g_awakes.push_back(owner().name() + ".TestPanel(" + (label ? label->text : "unbound") + ")");
    }
};

class TemplatesTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Saved before the redirect, because TearDown has to put the same folder back for tests
        // that run later in this process.
        m_oldInstall = Paths::installDir();
        Paths::SetInstallDir(MISTLIGHT_TEST_DATA);
        // Cleared after the folder changes: an entry cached under the same path from another
        // folder could otherwise answer for a test template.
        Resources::ClearCache();
        ComponentRegistry::Register<TestLabel>("TestLabel");
        ComponentRegistry::Register<TestPanel>("TestPanel");
        g_awakes.clear();
    }
    void TearDown() override {
        Resources::ClearCache();
        Paths::SetInstallDir(m_oldInstall);
        EngineFixture::TearDown();
    }
    std::string m_oldInstall;
};

TEST_F(TemplatesTest, NestedTemplateIsBuiltReadAndWiredBeforeAwake) {
    SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
    // Starts after the canvas is made, so only lines logged by the instantiation count.
    testing::LogCapture log;
    SceneObject* dialog = Templates::Instantiate("templates/Dialog", &canvas);
    ASSERT_NE(dialog, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(dialog->parent(), &canvas);
    EXPECT_EQ(dialog->layer(), "UI");

    SceneObject* window = dialog->Find("Window");
    ASSERT_NE(window, nullptr);
    const RectTransform* rt = window->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition3D(), Vec3(10, 20, 5));
    EXPECT_EQ(rt->sizeDelta(), Vec2(400, 300));
    EXPECT_NEAR(rt->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(rt->localScale(), Vec3(2, 2, 1)); // [x, y] keeps the default z
    SceneObject* world = dialog->Find("World");
    ASSERT_NE(world, nullptr);
    // A node may have a plain transform even below a UI parent; its position is then an ordinary
    // local position.
    EXPECT_EQ(world->rectTransform(), nullptr);
    EXPECT_EQ(world->transform().localPosition(), Vec3(1, 2, 3));

    // The nested button keeps its own size and takes the referring node's overrides.
    SceneObject* ok = dialog->Find("Window/Ok");
    SceneObject* cancel = dialog->Find("Window/Cancel");
    // Stops the test here if either lookup failed, since the checks below dereference both.
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->rectTransform()->sizeDelta(), Vec2(160, 48));
    EXPECT_EQ(ok->rectTransform()->anchoredPosition(), Vec2(0, -100));
    EXPECT_FALSE(cancel->activeSelf());
    // A reference inside a nested template resolves within that instance: the Ok button's title is
    // the Label below Ok itself.
    EXPECT_EQ(ok->GetComponent<TestPanel>()->title.Get(), ok->Find("Label")->GetComponent<TestLabel>());

    auto* panel = dialog->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    SceneObject* title = dialog->Find("Window/Title");
    EXPECT_EQ(panel->title.Get(), title->GetComponent<TestLabel>());
    EXPECT_EQ(panel->titleObject.Get(), title);
    EXPECT_EQ(panel->self.Get(), dialog);
    ASSERT_EQ(panel->buttons.size(), 3u);
    EXPECT_EQ(panel->buttons[0].Get(), ok);
    // An entry without a target keeps its slot, so Cancel stays at index 2 instead of moving up to
    // 1.
    EXPECT_EQ(panel->buttons[1].Get(), nullptr);
    EXPECT_EQ(panel->buttons[2].Get(), cancel);
    EXPECT_TRUE(panel->readyCalled);
    EXPECT_EQ(panel->title->text, "你好");
    EXPECT_EQ(panel->title->size, 32);
    EXPECT_NEAR(panel->title->color.a, 128.0f / 255.0f, 1e-3f);

    // Tree order, and the inactive Cancel button has not woken.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"Dialog.TestPanel(你好)", "Title.TestLabel", "Ok.TestPanel(OK)",
                                                  "Label.TestLabel"}));
}

TEST_F(TemplatesTest, RootWithoutParentJoinsTheActiveScene) {
    // Compared as a difference, so roots already present in the scene do not matter.
    const size_t roots = SceneManager::ActiveScene().rootCount();
    SceneObject* button = Templates::Instantiate("templates/Button", nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), "Button"); // named after the file
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().rootCount(), roots + 1);
    EXPECT_TRUE(button->activeInHierarchy());
}

struct FailureCase {
    const char* path;
    // A fragment that must occur in the logged line, not the whole message.
    const char* problem;
};
// Each row fails for its own reason. In the cycle row CycleA nests CycleB, which nests CycleA
// again; the message prints the chain and ends with the repeated path.
constexpr FailureCase kFailures[] = {
    {"templates/BadSyntax", "syntax error at line 4"},
    {"templates/UnknownComponent", "unknown component type 'NoSuchWidget'"},
    {"templates/BrokenReference", "broken reference 'title' = 'Body/Titel': no such object"},
    {"templates/WrongReferenceType", "broken reference 'title' = 'Body': not the kind"},
    {"templates/MissingNested", "nested template 'templates/DoesNotExist': no file"},
    {"templates/CycleA", "template cycle templates/CycleA -> templates/CycleB -> templates/CycleA"},
    {"templates/Nothing", "no file"},
    {"../templates/Dialog", "unsafe"},
};

TEST_F(TemplatesTest, FailureLogsOneLineAndLeavesNothingInTheScene) {
    SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case, so the count of one line below belongs to this path
        // alone.
        testing::LogCapture log;
        EXPECT_EQ(Templates::Instantiate(c.path, &canvas), nullptr);
        // Must be an ASSERT: the following checks index the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.types[0], LogType::Error);
        EXPECT_NE(log.lines[0].find(c.path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
        // Also holds for problems such as a broken reference: no half-built tree may stay under
        // the parent.
        EXPECT_EQ(canvas.childCount(), 0u);
        // The list is not emptied between cases, so it proves that no component has woken in any
        // case so far.
        EXPECT_TRUE(g_awakes.empty());
    }
}

TEST_F(TemplatesTest, CallerTakingTheErrorGetsItInsteadOfTheLog) {
    testing::LogCapture log;
    std::string error;
    EXPECT_EQ(Templates::Instantiate("templates/UnknownComponent", nullptr, &error), nullptr);
    EXPECT_NE(error.find("NoSuchWidget"), std::string::npos);
    // A second try of a broken file answers from the cache, with the same reason.
    error.clear();
    EXPECT_EQ(Templates::Instantiate("templates/BadSyntax", nullptr, &error), nullptr);
    EXPECT_EQ(Templates::Instantiate("templates/BadSyntax", nullptr, &error), nullptr);
    EXPECT_NE(error.find("syntax error"), std::string::npos);
    // Covers all three calls above: with an error string passed in, nothing reaches the log.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TemplatesTest, DataWarningsAreLoggedOncePerTemplateAndDefaultsUsed) {
    testing::LogCapture log;
    SceneObject* first = Templates::Instantiate("templates/Typos", nullptr);
    SceneObject* second = Templates::Instantiate("templates/Typos", nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<TestLabel>()->size, 14);
    // Every captured line is a warning, so the size check below counts warnings only.
    EXPECT_EQ(log.Count(LogType::Warning), static_cast<int>(log.lines.size()));
    const std::vector<std::string>& warnings = log.lines;
    // Two instances of a template with three mistakes give three lines, not six.
    ASSERT_EQ(warnings.size(), 3u);
    // Searches all lines for a fragment, so the tests do not depend on the order of the warnings.
    auto logged = [&](const std::string& part) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("templates/Typos: object 'Typos' TestLabel: unknown key 'txet'"));
    EXPECT_TRUE(logged("templates/Typos: object 'Typos' TestLabel: key 'size' expects an integer, got \"big\""));
    EXPECT_TRUE(logged("templates/Typos: object 'Typos': unknown key 'colour'"));
}

TEST_F(TemplatesTest, ParsedTemplateInstantiatesWithoutAFile) {
    std::string error;
    auto tmpl = Template::Parse(R"({"name": "Inline", "children": [{"name": "A"}, {"name": "B", "active": false}]})",
                                "inline/Inline", &error);
    ASSERT_NE(tmpl, nullptr) << error;
    SceneObject* root = Templates::Instantiate(tmpl, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_FALSE(root->Find("B")->activeInHierarchy());
    // Valid JSON is not enough: the top level has to be an object, and an array is refused with a
    // reason.
    EXPECT_EQ(Template::Parse("[1, 2]", "inline/Array", &error), nullptr);
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
}

} // namespace
} // namespace engine
