/*
 * Runs a real lobby scene frame by frame and checks its buttons, timers, panels and stored
 * preferences against fixed tables and times. A test prepares saves, preferences or a pad, opens
 * the lobby, lets simulated time pass or injects input, and reads the outcome from the lobby's
 * components or from the managers. The managers, the preferences and the original screen size are
 * shared state that outlives a lobby, so the fixture resets them around each test, and tests that
 * loop over cases clear the managers between openings. Arriving in the game is seen as a step of a
 * counter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/ButtonsManagerUGUI.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingLobby.h"
#include "game/GameScenes.h"
#include "stage/camera/MouseMove.h"

namespace game {
namespace {

// The lobby from the shipped template, on the shipped data, with the game scene replaced by a counter.
class LobbyTest : public engine::testing::EngineFixture {
protected:
    // The base fixture comes up first, since the rest works on a running engine. The static screen
    // size goes back to 0 × 0 and the managers are dropped, so nothing an earlier test left behind
    // decides what the lobby reads. Scene 2 gets a builder that just counts, so a load can be
    // observed without building the game.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Resources::ClearCache();
        ASSERT_TRUE(CopyGameData());
        engine::Preferences::ResetShared();
        StartLobby::ScreenOriResolution = {0, 0};
        ClearAll();
        engine::SceneManager::Register(2, "Game", [this](engine::Scene&) { ++gameLoads; });
    }
    // The virtual pad is released while the engine is still up; after that the shared state is
    // reset again, so that tests outside this fixture do not inherit it either.
    void TearDown() override {
        m_pad.reset();
        EngineFixture::TearDown();
        ClearAll();
        engine::Preferences::ResetShared();
        StartLobby::ScreenOriResolution = {0, 0};
        engine::Cursor::visible(true);
    }
    // The managers held by GameManager are let go while it still exists, then the singletons
    // themselves are dropped. The next Instance() call starts afresh, as in a new run.
    static void ClearAll() {
        GameManager::Instance().ClearManagers();
        GameManager::Clear();
        GameSettingManager::Clear();
        SoundManager::Clear();
        SaveManager::Clear();
        UIManager::Clear();
    }
    // One frame runs between building the scene and looking the lobby up, so the tests start from
    // a lobby that has already had its first update.
    StartLobby& Open() {
        BuildLobbyScene();
        StepFrames(1);
        StartLobby* lobby = StartLobby::Instance.Get();
        EXPECT_NE(lobby, nullptr);
        return *lobby;
    }
    // The lobby's scene objects go, as a scene change takes them.
    void Close(StartLobby& lobby) {
        // Climbs from the lobby to the topmost parent, so that the whole tree goes and not just
        // the lobby's own object. The frame that follows lets the destruction take effect before
        // the singletons are dropped. The caller's reference is dead afterwards.
        engine::SceneObject* root = &lobby.owner();
        while (root->parent())
            root = root->parent();
        root->Destroy();
        StepFrames(1);
        ClearAll();
    }
    // Starts from an empty save folder and writes the slots asked for. The damaged variant needs
    // allClear as well to be a real record gone bad: slot 98 is saved first and then overwritten
    // with two bytes, so its file exists but gives no record. An ASSERT in here leaves this helper
    // and not the calling test.
    void Saves(bool autoSave, bool allClear, bool allClearDamaged) {
        std::filesystem::remove_all(data.folder() / "GameSaves");
        SaveManager::Clear();
        if (autoSave) {
            ASSERT_TRUE(SaveManager::Instance().Save("0", false));
        }
        if (allClear) {
            ASSERT_TRUE(SaveManager::Instance().Save("98", false));
        }
        if (allClearDamaged) {
            ASSERT_TRUE(engine::FileLayer::Posix().Write(data.folder() / "GameSaves/98", "\xff\xff"));
        }
        SaveManager::Clear(); // a fresh run reads them
    }
    // The extra frame lets the engine notice the pad before the lobby is opened.
    void AttachPad() {
        m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        StepFrames(1);
    }
    // An unset reference gives -1, which no alpha between 0 and 1 equals, so a missing image fails
    // the equality checks instead of passing for a transparent one.
    static float Alpha(const engine::Ref<engine::Image>& ref) { return ref ? ref->color().a : -1.0f; }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

    testing::DataFolder data;
    // Raised by the scene builder registered in SetUp and not reset within a test, so a loop has
    // to compare it with the value it had before.
    int gameLoads = 0;
    std::unique_ptr<engine::VirtualPad> m_pad;
};

// Each row prepares the folder, opens a new lobby and compares both buttons. The second row is the
// telling one: a file for slot 98 is there, yet all-clear stays hidden, because the record has to
// decode and not merely exist.
TEST_F(LobbyTest, ContinueAndAllClearAreOfferedOnlyForSavesThatRead) {
    struct Case {
        const char* name;
        bool autoSave, allClear, damaged;
        bool continueOn, allClearShown;
    };
    const Case cases[] = {
        {"no saves", false, false, false, false, false},
        {"98 named but unreadable", false, true, true, false, false},
        {"slot 0", true, false, false, true, false},
        {"slot 0 and 98", true, true, false, true, true},
    };
    for (const Case& c : cases) {
        Saves(c.autoSave, c.allClear, c.damaged);
        StartLobby& lobby = Open();
        ASSERT_TRUE(lobby.continueGame && lobby.allOverLobby) << c.name;
        EXPECT_EQ(lobby.continueGame->interactable(), c.continueOn) << c.name;
        EXPECT_EQ(lobby.allOverLobby->owner().activeSelf(), c.allClearShown) << c.name;
        EXPECT_EQ(lobby.allOverLobby->interactable(), c.allClearShown) << c.name;
        EXPECT_EQ(SaveManager::Instance().currentDataName, "") << c.name;
        EXPECT_TRUE(engine::Cursor::visible()) << c.name;
        Close(lobby);
    }
}

// One round for each kind of input, each with its own lobby, so the idle clock starts from zero
// every time.
TEST_F(LobbyTest, TheIdlePicturesFadeInAfterFiveStillSecondsAndEveryInputClearsThem) {
    enum class Input { Mouse, Stick, Button };
    for (Input input : {Input::Mouse, Input::Stick, Input::Button}) {
        if (input != Input::Mouse) AttachPad();
        // Puts the pointer at a known place before the lobby opens, so the later move to (101,
        // 100) is a shift of exactly one pixel.
        engine::Input::InjectMouseMove({100, 100});
        StartLobby& lobby = Open();
        StepFrames(1);
        StepSeconds(4.9);
        EXPECT_FALSE(lobby.waitImage->enabled());
        EXPECT_FLOAT_EQ(Alpha(lobby.waitImage), 0.0f);
        StepSeconds(0.6); // 5.5 s
        EXPECT_TRUE(lobby.waitImage->enabled());
        // Both fades start at 5 s but differ in length. At 5.5 s the first picture is at 0.5,
        // which fits a one-second fade, and the second at 0.25, which fits two seconds. So at 6.1
        // s the first is full and the second is not, and at 7.1 s both are. The tolerance of 0.05
        // absorbs the frame steps.
        EXPECT_NEAR(Alpha(lobby.waitImage), 0.5f, 0.05f);
        EXPECT_NEAR(Alpha(lobby.invorse), 0.25f, 0.05f);
        StepSeconds(0.6); // 6.1 s
        EXPECT_FLOAT_EQ(Alpha(lobby.waitImage), 1.0f);
        EXPECT_LT(Alpha(lobby.invorse), 1.0f);
        StepSeconds(1.0); // 7.1 s
        EXPECT_FLOAT_EQ(Alpha(lobby.invorse), 1.0f);
        switch (input) {
        case Input::Mouse:
            engine::Input::InjectMouseMove({101, 100});
            break;
        case Input::Stick:
            m_pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
            break;
        case Input::Button:
            m_pad->Button(SDL_CONTROLLER_BUTTON_Y, true);
            break;
        }
        StepFrames(2);
        EXPECT_FALSE(lobby.waitImage->enabled()) << static_cast<int>(input);
        EXPECT_FLOAT_EQ(Alpha(lobby.waitImage), 0.0f) << static_cast<int>(input);
        EXPECT_FLOAT_EQ(Alpha(lobby.invorse), 0.0f) << static_cast<int>(input);
        Close(lobby);
        // The next round attaches a pad of its own, so this one must be gone by then.
        m_pad.reset();
    }
}

// Looks at the navigator on both sides of the limit: still off after 2.9 s, on after 3.1 s.
TEST_F(LobbyTest, PadNavigationStartsThreeSecondsIn) {
    StartLobby& lobby = Open();
    ASSERT_TRUE(lobby.buttonsMgr);
    StepSeconds(2.9);
    EXPECT_FALSE(lobby.buttonsMgr->enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(lobby.buttonsMgr->enabled());
}

TEST_F(LobbyTest, ARightClickClosesTheSettingsPanelWritingItsSevenKeys) {
    StartLobby& lobby = Open();
    lobby.BTN_OpenSetting();
    ASSERT_TRUE(lobby.gameSetting);
    EXPECT_TRUE(lobby.gameSetting->owner().activeSelf());
    EXPECT_FALSE(lobby.anim->owner().activeSelf()) << "the menu hides under the panel";
    // Checked before the panel closes, so the keys found at the end can only come from closing it.
    EXPECT_FALSE(Prefs().HasKey("Resolution"));
    // Press and release get a frame each, so the lobby sees the button go down and come up as
    // separate states.
    engine::Input::InjectMouseButton(1, true);
    StepFrames(1);
    engine::Input::InjectMouseButton(1, false);
    StepFrames(1);
    EXPECT_FALSE(lobby.gameSetting->owner().activeSelf());
    EXPECT_TRUE(lobby.anim->owner().activeSelf());
    for (const char* key :
         {"Resolution", "FullScreen", "TextSpeed", "SFXVolume", "BGMVolume", "TextSFX", "SecoundContent"})
        EXPECT_TRUE(Prefs().HasKey(key)) << key;
}

TEST_F(LobbyTest, TheLobbysSavePanelLoadsOnlyAndItsLoadFliesIntoTheGame) {
    Saves(true, false, false);
    StartLobby& lobby = Open();
    UISaveLoad* panel = lobby.saveload.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isInLobby);
    lobby.BTN_OpenLoad();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->isSave, SaveLoadType::load);
    EXPECT_FALSE(lobby.anim->owner().activeSelf());
    engine::Input::InjectMouseButton(1, true); // a right click closes it and the menu comes back
    StepFrames(1);
    engine::Input::InjectMouseButton(1, false);
    StepFrames(1);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(lobby.anim->owner().activeSelf());
    lobby.BTN_OpenLoad();
    StepSeconds(1.0);
    panel->StartGameWith("0");
    EXPECT_TRUE(lobby.started());
    EXPECT_EQ(SaveManager::Instance().currentDataName, "0");
    // Longer than the 1.1 s flight, so the load must have happened by now, and exactly once.
    StepSeconds(1.2);
    EXPECT_EQ(gameLoads, 1);
}

// Slot 0 is present in every row. The last row names slot 5 as the last save although no such
// record exists, and continuing then falls back to slot 0.
TEST_F(LobbyTest, ContinueLoadsTheLastSaveOnlyWhenItReads) {
    struct Case {
        const char* lastSave; // nullptr: none stored
        bool kept;            // slot 5 still holds its record
        const char* loads;
    };
    const Case cases[] = {{nullptr, false, "0"}, {"5", true, "5"}, {"5", false, "0"}};
    for (const Case& c : cases) {
        Saves(true, false, false);
        if (c.kept) {
            ASSERT_TRUE(SaveManager::Instance().Save("5", false));
        }
        // Drops the manager that wrote the records, so the lobby's answer comes from the files and
        // not from what that manager still holds.
        SaveManager::Clear();
        if (c.lastSave) Prefs().SetString("LastSave", c.lastSave);
        StartLobby& lobby = Open();
        lobby.BTN_ContinueGame();
        EXPECT_EQ(SaveManager::Instance().currentDataName, c.loads) << (c.lastSave ? c.lastSave : "none");
        EXPECT_TRUE(lobby.started());
        Close(lobby);
        // Preferences outlive the lobby, so the key is removed before the next row sets up its
        // own.
        Prefs().DeleteKey("LastSave");
    }
}

TEST_F(LobbyTest, WithTheGameEngineStartedContinueAndAllClearRunAGameOverInsteadOfTheFlight) {
    for (void (StartLobby::*entry)() : {&StartLobby::BTN_ContinueGame, &StartLobby::BTN_AllEndLobby}) {
        StartLobby& lobby = Open();
        MonoCenter::CreatMonoCenter();
        // Set after the lobby is open and before the entry is called, as the entry is what has to
        // react to it.
        GameManager::Instance().isGameEngineStart = true;
        const int before = gameLoads;
        (lobby.*entry)();
        // This check tells the two ways apart. A flight would also have loaded the game scene
        // within the 2.6 s below, so the counter alone would not show which one ran.
        EXPECT_FALSE(lobby.started()) << "no flight";
        StepSeconds(2.6);
        EXPECT_EQ(gameLoads, before + 1) << "the game over loads the game scene";
        ClearAll();
    }
}

TEST_F(LobbyTest, StartingAGameCoversTheLobbyFliesTheCameraAndLoadsTheGameAfter1_1Seconds) {
    StartLobby& lobby = Open();
    lobby.newGame->onClick.Invoke();
    engine::SceneObject* camera = lobby.camGO.Get();
    ASSERT_NE(camera, nullptr);
    StepSeconds(0.5);
    EXPECT_TRUE(lobby.inputMask->owner().activeSelf());
    EXPECT_GT(lobby.inputMask->alpha(), 0.2f);
    EXPECT_LT(lobby.inputMask->alpha(), 1.0f);
    EXPECT_FALSE(camera->GetComponent<MouseMove>()->enabled());
    lobby.newGame->onClick.Invoke(); // a second click during the flight changes nothing
    // 0.5 + 0.55 = 1.05 s: the camera has arrived but the game is not loaded yet. Another 0.1 s
    // makes 1.15 s, past the 1.1 s limit. Had the second click restarted the flight at 0.5 s, the
    // load would come at about 1.6 s and the last count would still be 0.
    StepSeconds(0.55);
    const engine::Vec3 at = camera->transform().position();
    EXPECT_NEAR(at.x, StartLobby::kFlightTarget.x, 0.01f);
    EXPECT_NEAR(at.y, StartLobby::kFlightTarget.y, 0.01f);
    EXPECT_NEAR(at.z, StartLobby::kFlightTarget.z, 0.01f);
    EXPECT_EQ(gameLoads, 0);
    StepSeconds(0.1);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(SaveManager::Instance().currentDataName, "") << "a new game";
}

TEST_F(LobbyTest, TheOriginalScreenSizeIsTakenByTheFirstLobbyOfTheRunOnly) {
    const engine::Vec2 first = engine::Application::screenSize();
    Close(Open());
    EXPECT_EQ(StartLobby::ScreenOriResolution.x, first.x);
    // Halving the screen makes a second capture visible: if the next lobby took the size again,
    // the value would no longer equal the first one.
    engine::Application::SetScreenSize(static_cast<int>(first.x / 2), static_cast<int>(first.y / 2));
    Close(Open());
    EXPECT_EQ(StartLobby::ScreenOriResolution.x, first.x);
    EXPECT_EQ(StartLobby::ScreenOriResolution.y, first.y);
    // Puts the size back for whatever runs next in this process.
    engine::Application::SetScreenSize(static_cast<int>(first.x), static_cast<int>(first.y));
}

TEST_F(LobbyTest, TheSettingsPanelReadsDefaultsAndWritesBackWhatItRead) {
    struct Case {
        const char* name;
        bool stored; // the store holds a full set (else: a first run)
    };
    // The first run has to come first: closing the panel stores a full set, and nothing in the
    // loop removes it again.
    for (const Case& c : {Case{"first run", false}, Case{"stored", true}}) {
        if (c.stored) StoredSettings{0.8f, false, 2.0f, 0.3f, 0.4f, false, true}.Write();
        StartLobby& lobby = Open();
        UIGameSettingLobby& panel = *lobby.gameSetting.Get();
        EXPECT_FALSE(panel.owner().activeSelf()) << c.name;
        panel.BTN_Open();
        StepFrames(1);
        panel.BTN_Close();
        const StoredSettings back = StoredSettings::Read();
        // On a first run the panel must store the values of a default StoredSettings; otherwise it
        // must return the set written above unchanged. The two literals have to stay equal.
        const StoredSettings want =
            c.stored ? StoredSettings{0.8f, false, 2.0f, 0.3f, 0.4f, false, true} : StoredSettings{};
        EXPECT_FLOAT_EQ(back.resolution, want.resolution) << c.name;
        EXPECT_EQ(back.fullScreen, want.fullScreen) << c.name;
        EXPECT_FLOAT_EQ(back.textSpeed, want.textSpeed) << c.name;
        EXPECT_FLOAT_EQ(back.sfxVolume, want.sfxVolume) << c.name;
        EXPECT_FLOAT_EQ(back.bgmVolume, want.bgmVolume) << c.name;
        EXPECT_EQ(back.textSFX, want.textSFX) << c.name;
        EXPECT_EQ(back.secoundContent, want.secoundContent) << c.name;
        // The flag is stored as the text True or False, not as a number, so the raw string is
        // checked as well.
        EXPECT_EQ(Prefs().GetString("FullScreen"), want.fullScreen ? "True" : "False") << c.name;
        Close(lobby);
    }
}

TEST_F(LobbyTest, TheSettingsPanelAppliesResolutionAndVolumesAtOnceAndOnlyKeepsTheRest) {
    StartLobby& lobby = Open();
    UIGameSettingLobby& panel = *lobby.gameSetting.Get();
    panel.BTN_Open();
    // Choice 2 gives a resolution factor of 0.8 and a target of 45 frames per second, choice 3 a
    // target of 60. Both take effect while the panel is still open.
    panel.Toggle_SetResolution(2);
    EXPECT_FLOAT_EQ(panel._resolution(), 0.8f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    panel.Toggle_SetResolution(3);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    ASSERT_TRUE(panel.viewBFMVolume && panel.viewTextSpeed);
    panel.viewBFMVolume->value(0.5f);
    EXPECT_FLOAT_EQ(GameSettingManager::Instance().bgmVolume(), 0.5f) << "the music follows at once";
    // Remembered before the slider moves, to show that the manager keeps its old speed while the
    // panel already holds 2.5.
    const float speed = GameSettingManager::Instance().textSpeed();
    panel.viewTextSpeed->value(2.5f);
    EXPECT_FLOAT_EQ(panel._textSpeed, 2.5f);
    EXPECT_FLOAT_EQ(GameSettingManager::Instance().textSpeed(), speed) << "text speed waits for a game";
    EXPECT_FALSE(Prefs().HasKey("TextSpeed")) << "nothing is stored before the panel closes";
    panel.BTN_Close();
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TextSpeed"), 2.5f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("BGMVolume"), 0.5f);
}

} // namespace
} // namespace game
