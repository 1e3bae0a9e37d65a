/*
 * Checks the module base against real viewers, using two small managers whose viewers fall on one
 * layer. SetUp writes the screen templates, clears both singletons and initialises the calendar
 * before the shelf; the tests rely on that order, since the first registration names the shared
 * viewer and sets its mode. Screens start closed, so the shared viewer is inactive when a test
 * begins. TearDown clears the managers again before the fixture goes down.
 */
#include "framework/modules/ModuleManagerBase.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/testing/FrameworkFixture.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

// Two modules that share layer 10, as the calendar and the bookshelf do.
class CalendarLike : public ModuleManagerBase<CalendarLike> {
public:
    void Init(ModuleType t) override {
        ModuleBase::Init(t);
        uiviewerBase = Ref<UIViewer>(RegisterUIViewer(10, "Calendar", 1, true));
        list = uiviewerBase->AddUIItem("Calendar/List", 1);
        list->CloseUIBase();
    }
    // Opens its screen on top of the base behaviour, which lets the refresh test see a saved
    // closed flag undo it.
    void OpenModule() override {
        ModuleBase::OpenModule();
        list->OpenUIBase();
    }
    UIBase* list = nullptr;
};

// Asks for the same layer with another name, mode and select flag, so it gets the calendar's
// viewer and just adds its own screen to it.
class ShelfLike : public ModuleManagerBase<ShelfLike> {
public:
    void Init(ModuleType t) override {
        ModuleBase::Init(t);
        uiviewerBase = Ref<UIViewer>(RegisterUIViewer(10, "BookShelf", 2, false));
        shelf = uiviewerBase->AddUIItem("BookShelf/Shelf", 1);
        shelf->CloseUIBase();
    }
    UIBase* shelf = nullptr;
};

class ModuleManagerBaseTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Templates must exist before Init, because AddUIItem returns null without one and Init
        // uses the result at once.
        WriteScreen("Calendar/List");
        WriteScreen("BookShelf/Shelf");
        CalendarLike::Clear();
        ShelfLike::Clear();
        CalendarLike::Instance().Init(ModuleType::Calendar);
        ShelfLike::Instance().Init(ModuleType::BookShelf);
        StepFrames(2); // the resolution fix runs over one frame
    }
    void TearDown() override {
        CalendarLike::Clear();
        ShelfLike::Clear();
        FrameworkFixture::TearDown();
    }
    UIViewer& Shared() { return *CalendarLike::Instance().uiviewerBase.Get(); }
};

TEST_F(ModuleManagerBaseTest, SharedLayerKeepsFirstRegistrationAndOneRecord) {
    CalendarLike& cal = CalendarLike::Instance();
    ShelfLike& shelf = ShelfLike::Instance();
    EXPECT_EQ(cal.uiviewerBase.Get(), shelf.uiviewerBase.Get());
    EXPECT_EQ(Shared().owner().name(), "UIVIEWER LAYER:Calendar");
    EXPECT_EQ(Shared().renderMode, 1);
    // Each module files the record under the name it asked for, so two different keys must lead to
    // one object.
    EXPECT_EQ(cal.moduleData->uiviewerDatas.GetValue("Calendar"),
              shelf.moduleData->uiviewerDatas.GetValue("BookShelf"));
    // The game manager's table holds the same records, in Init order.
    auto& table = GameManager::Instance().moduleDatas;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.At(0).first, ModuleType::Calendar);
    EXPECT_EQ(table.At(0).second, cal.moduleData);
    EXPECT_EQ(cal.moduleState(), ModuleState::Shutdown);
}

TEST_F(ModuleManagerBaseTest, ViewerIsActiveWhileAnyOfItsScreensIsOpen) {
    CalendarLike& cal = CalendarLike::Instance();
    ShelfLike& shelf = ShelfLike::Instance();
    EXPECT_FALSE(Shared().owner().activeSelf());
    cal.list->OpenUIBase();
    shelf.shelf->OpenUIBase();
    shelf.shelf->CloseUIBase(); // the other module's screen keeps the shared viewer up
    EXPECT_TRUE(Shared().owner().activeSelf());
    cal.list->CloseUIBase();
    EXPECT_FALSE(Shared().owner().activeSelf());
}

TEST_F(ModuleManagerBaseTest, RefreshAppliesStateThenLayersAndScreens) {
    struct Case {
        ModuleState saved;
        bool listOpen;
        ModuleState expected;
    };
    // Each row gives the saved state, the saved flag of the list and the state expected
    // afterwards. Row one passes through Start and ends in Pause, with the list open.
    const Case cases[] = {
        {ModuleState::Pause, true, ModuleState::Pause},
        {ModuleState::Start, false, ModuleState::Start},      // screens closed again after OpenModule
        {ModuleState::Shutdown, true, ModuleState::Shutdown}, // state left, screens still applied
    };
    for (const Case& c : cases) {
        CalendarLike& cal = CalendarLike::Instance();
        // Resets what the previous row left: without it the Shutdown row would still find Start
        // from the row before and fail.
        cal.SetModuleState(ModuleState::Shutdown);
        ModuleData saved;
        saved.moduleState = c.saved;
        // A separate record, not the viewer's own, so the checks below prove that the values were
        // carried over into the live one.
        auto viewerRecord = std::make_shared<UIViewerData>();
        viewerRecord->currentLayer = 42;
        viewerRecord->uibases.SetValue("Calendar/List", c.listOpen);
        viewerRecord->uibases.SetValue("No/Such/Screen", true); // skipped with a warning
        saved.uiviewerDatas.SetValue("Calendar", viewerRecord);
        saved.uiviewerDatas.SetValue("NoSuchViewer", viewerRecord);
        cal.RefeshModuleState(saved);
        EXPECT_EQ(cal.moduleState(), c.expected);
        EXPECT_EQ(cal.list->isactive, c.listOpen);
        EXPECT_EQ(Shared().currentLayer, 42);
        EXPECT_EQ(Shared().canvas()->sortingOrder(), 42);
        EXPECT_EQ(cal.moduleData->uiviewerDatas.GetValue("Calendar")->uibases.GetValue("Calendar/List"), c.listOpen);
    }
}

TEST_F(ModuleManagerBaseTest, InactiveViewerIsActiveForExactlyOneFrameDuringTheResolutionFix) {
    UIViewer& viewer = Shared();
    ASSERT_FALSE(viewer.owner().activeSelf());
    viewer.FixedResolution();
    EXPECT_TRUE(viewer.owner().activeSelf());
    StepFrames(1);
    EXPECT_FALSE(viewer.owner().activeSelf());
}

// The resolution fix refits the viewer's scaler to the window: wider than 16:9 keeps the height, else
// the width (layer 20 leans 0.4 towards the height).
TEST_F(ModuleManagerBaseTest, MatchFollowsTheAspectRatio) {
    struct Case {
        int width, height, layer;
        float match;
    };
    // The ratios are 2.0, about 1.78, about 1.33 and 2.0, against a limit of 16:9 (about 1.78). So
    // 1920x1080 is not wider and gives 0, while layer 20 gives 0.4 at 1440x1080 but still 1 at
    // 2160x1080.
    const Case cases[] = {
        {2160, 1080, 80, 1.0f}, {1920, 1080, 80, 0.0f}, {1440, 1080, 20, 0.4f}, {2160, 1080, 20, 1.0f}};
    UIViewer& viewer = Shared();
    const int layer = viewer.oriLayer;
    const engine::Vec2 screen = engine::Application::screenSize();
    for (const Case& c : cases) {
        engine::Application::SetScreenSize(c.width, c.height);
        viewer.oriLayer = c.layer;
        ASSERT_NE(viewer.canvasScaler(), nullptr);
        // A value that no row expects, so a fix that changed nothing would fail the check.
        viewer.canvasScaler()->matchWidthOrHeight(0.5f);
        viewer.FixedResolution();
        StepFrames(1);
        EXPECT_EQ(viewer.canvasScaler()->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        EXPECT_EQ(viewer.canvasScaler()->matchWidthOrHeight(), UIViewer::MatchFor(float(c.width) / c.height, c.layer));
    }
    // Layer and screen size are put back, as the size is set application-wide.
    viewer.oriLayer = layer;
    engine::Application::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TEST_F(ModuleManagerBaseTest, ShutDownTwiceAndSharedViewerAreHarmless) {
    CalendarLike::Instance().ShutDown();
    StepFrames(1);
    EXPECT_FALSE(ShelfLike::Instance().uiviewerBase); // gone with the first module
    // Its list still holds the emptied Ref, which the walks in ShutDown and HideModule skip.
    ShelfLike::Instance().ShutDown();
    CalendarLike::Instance().ShutDown();
    ShelfLike::Instance().HideModule(true);
    StepFrames(1);
    EXPECT_EQ(ShelfLike::Instance().moduleState(), ModuleState::Shutdown);
}

TEST_F(ModuleManagerBaseTest, ClearedSingletonComesBackFresh) {
    CalendarLike::Clear();
    // Looked at before moduleState(), whose getter would create the record. The new record says
    // NULL, not Shutdown, because Init has not run on the new instance.
    EXPECT_EQ(CalendarLike::Instance().moduleData, nullptr);
    EXPECT_EQ(CalendarLike::Instance().moduleState(), ModuleState::NULL_); // reading creates the record
    EXPECT_NE(CalendarLike::Instance().moduleData, nullptr);
}

TEST_F(ModuleManagerBaseTest, MissingScreenTemplateYieldsNothing) {
    EXPECT_EQ(Shared().AddUIItem("No/Such", 1), nullptr);
    EXPECT_EQ(UIManager::Instance().GetViewer(77), nullptr);
}

} // namespace
} // namespace game
