/*
 * Exercises the settings on a fully built game scene: setters and store, the menu module, the
 * dialog, the previews, Esc handling and pad navigation. Each test gets cleared singletons and an
 * empty preference store, builds the scene with Start, then acts through the manager, the screens
 * or injected input and steps frames to let tweens and input take effect. Waits are chosen around
 * the 0.2 second slide-in, because closing does nothing before it ends. The pad tests share a
 * fixture that opens the settings page with a virtual pad connected.
 */
#include "frontend/settings/GameSettingManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/ProtoManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIImageGroup.h"
#include "framework/ui/UIManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/ButtonsManagerGameSetting.h"
#include "frontend/settings/SettingRows.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "frontend/settings/UIGameSettingPreviews.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

using Dialog = UIGameSettingDialog;

// The game scene as the executable builds it, over the shipped templates, with a preference store of
// the test's own in a fresh writable folder.
class SettingsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR); // the built content: templates and sounds
        // Cleared after the folder is set, so resources cached earlier cannot stand in for the
        // built content.
        engine::Resources::ClearCache();
        data::SoundSFX typing;
        typing.set_id(GameSettingManager::kTypingSound);
        typing.set_soundname("SFX_Typing");
        // A table with one row is enough: the setting only plays the sound with this id.
        data.WriteData("SoundSFX", testing::ListBytes({ProtoManager<data::SoundSFX>::Data2Byte(typing)}));
        engine::Preferences::ResetShared();
        // A zero size makes the first resolution change measure the screen again instead of
        // scaling from an earlier test's size.
        StartLobby::ScreenOriResolution = {0, 0};
        ClearAll();
    }
    void TearDown() override {
        // The engine's scene goes first, while the game's singletons still exist for objects that
        // use them as they are destroyed.
        EngineFixture::TearDown();
        ClearAll();
        // The shared store is a process-wide object; dropping it keeps one test's settings from
        // reaching the next.
        engine::Preferences::ResetShared();
        StartLobby::ScreenOriResolution = {0, 0};
    }
    static void ClearAll() {
        // Uses the GameManager instance, so it has to come before that instance is cleared on the
        // next line.
        GameManager::Instance().ClearManagers();
        GameManager::Clear();
        GameSettingManager::Clear();
        SaveManager::Clear();
        UIManager::Clear();
        // Released so that the next test loads the table it wrote itself.
        DataManager<data::SoundSFX>::Release();
    }
    // Builds the scene and steps it, so the settings are loaded from the store and the menu
    // screens exist when this returns.
    void Start() {
        CommandLine options;
        RegisterGameScenes(options);
        BuildGameScene(options);
        StepFrames(2);
    }
    static GameSettingManager& Settings() { return GameSettingManager::Instance(); }
    static UIGameSetting& Menu() { return *Settings().uiGameSetting.Get(); }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
    // The index of the toggle that is on, -1 when none is.
    static int OnIndex(const std::vector<engine::Ref<engine::Toggle>>& toggles) {
        // Returns the first match, so a row with two toggles on would report the lower index.
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i].Get() && toggles[i]->isOn()) return static_cast<int>(i);
        return -1;
    }

    testing::DataFolder data; // the writable folder: the preference store and the data tables
};

// Checks both halves of a setter's work: the effect on the engine, and the value that a save and a
// fresh read bring back.
TEST_F(SettingsTest, EachSetterAppliesItsSettingAndSaveWritesTheStoredForms) {
    Start();
    GameSettingManager& s = Settings();
    s.sfxVolume(0.25f);
    s.bgmVolume(0.75f);
    s.textSpeed(2.0f);
    s.fullScreen(false);
    s.textSFX(false);
    s.secoundContent(true);
    EXPECT_FLOAT_EQ(engine::AudioEngine::categoryVolume("SFX"), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::categoryVolume("BGM"), 0.75f);
    // Guards the two indexed reads below: with fewer views they would run past the end.
    ASSERT_GE(Menu().secoundContentSwitchView.size(), 2u);
    // With the second content on, view 0 shows and view 1 hides.
    EXPECT_TRUE(Menu().secoundContentSwitchView[0]->activeSelf());
    EXPECT_FALSE(Menu().secoundContentSwitchView[1]->activeSelf());

    s.SaveConfig();
    engine::Preferences::ResetShared(); // read back what reached the file
    // The test did not set the factor, yet it is written too, with the 1 that the load took as its
    // default.
    EXPECT_FLOAT_EQ(Prefs().GetFloat("Resolution"), 1.0f);
    EXPECT_EQ(Prefs().GetString("FullScreen"), "False");
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TextSpeed"), 2.0f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("SFXVolume"), 0.25f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("BGMVolume"), 0.75f);
    EXPECT_EQ(Prefs().GetString("TextSFX"), "False");
    EXPECT_EQ(Prefs().GetString("SecoundContent"), "True");
}

// Each row fills an emptied store, loads it and lists all seven results, so a repair that
// disturbed a neighbouring setting would show as well.
TEST_F(SettingsTest, TheReaderTakesEachKeyWithItsDefaultAndRepairsWhatCannotBeUsed) {
    struct Case {
        const char* name;
        // Writes only the keys the case is about; the others stay missing and must come back as
        // defaults.
        std::function<void(engine::Preferences&)> store;
        float resolution, textSpeed, sfx, bgm;
        bool fullScreen, textSFX, secoundContent;
    };
    const Case cases[] = {
        {"empty store", [](engine::Preferences&) {}, 1, 1, 1, 1, true, true, false},
        {"only the text speed", [](engine::Preferences& p) { p.SetFloat("TextSpeed", 2); }, 1, 2, 1, 1, true, true,
         false},
        {"resolution 0", [](engine::Preferences& p) { p.SetFloat("Resolution", 0); }, 1, 1, 1, 1, true, true, false},
        {"resolution above 1", [](engine::Preferences& p) { p.SetFloat("Resolution", 1.5f); }, 1, 1, 1, 1, true, true,
         false},
        {"resolution 0.8", [](engine::Preferences& p) { p.SetFloat("Resolution", 0.8f); }, 0.8f, 1, 1, 1, true, true,
         false},
        {"text speed negative", [](engine::Preferences& p) { p.SetFloat("TextSpeed", -1); }, 1, 1, 1, 1, true, true,
         false},
        {"volumes out of range",
         [](engine::Preferences& p) {
             // The two volumes leave the range at opposite ends: 3 becomes 1, and -0.5 becomes 0,
             // which a fall back to the default of 1 would not give.
             p.SetFloat("SFXVolume", 3);
             p.SetFloat("BGMVolume", -0.5f);
         },
         1, 1, 1, 0, true, true, false},
        {"booleans only for exactly True",
         [](engine::Preferences& p) {
             // Lower case does not match, so this reads as false although a missing key would read
             // as true.
             p.SetString("FullScreen", "true");
             p.SetString("TextSFX", "False");
             p.SetString("SecoundContent", "True");
         },
         1, 1, 1, 1, false, false, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a key written by the case before would still be there.
        Prefs().DeleteAll();
        c.store(Prefs());
        // Loads again into the same scene, so each case also has to overwrite what the previous
        // one applied.
        Settings().LoadGameSettingConfig();
        EXPECT_FLOAT_EQ(Settings().resolution(), c.resolution);
        EXPECT_FLOAT_EQ(Settings().textSpeed(), c.textSpeed);
        EXPECT_FLOAT_EQ(Settings().sfxVolume(), c.sfx);
        EXPECT_FLOAT_EQ(Settings().bgmVolume(), c.bgm);
        EXPECT_EQ(Settings().fullScreen(), c.fullScreen);
        EXPECT_EQ(Settings().textSFX(), c.textSFX);
        EXPECT_EQ(Settings().secoundContent(), c.secoundContent);
    }
}

TEST_F(SettingsTest, TheFactorSetsTheScreenSizeAndFrameRateAndOnlyTheOfferedFactorsMoveTheRow) {
    Start();
    // Measured after Start, where the empty store has given a factor of 1, so this is the full
    // size.
    const engine::Vec2 ori = engine::Application::screenSize();
    struct Case {
        float factor;
        int fps;
        int rowEntry; // -1: the row keeps what it showed
    };
    // The factors 0.5, 0.8 and 1 select entries 0, 1 and 2. The factor 0.7 is usable for the
    // screen but matches no entry.
    constexpr Case kCases[] = {{0.5f, 45, 0}, {0.8f, 45, 1}, {1.0f, 60, 2}, {0.7f, 45, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.factor);
        // A known row to start from: the first entry chosen.
        Menu().viewResolution[0]->SetIsOnWithoutNotify(true);
        // The other two are cleared by hand, as the silent setters tell no handler about the
        // change.
        Menu().viewResolution[1]->SetIsOnWithoutNotify(false);
        Menu().viewResolution[2]->SetIsOnWithoutNotify(false);
        Settings().resolution(c.factor);
        // The expected size uses the same rounding down as the setter, so a fractional product
        // does not fail by one pixel.
        EXPECT_EQ(engine::Application::screenSize().x, std::floor(ori.x * c.factor));
        EXPECT_EQ(engine::Application::screenSize().y, std::floor(ori.y * c.factor));
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
        Settings().OpenModule();
        // For 0.7 the expected index is 0, the entry chosen by hand at the top of the loop.
        EXPECT_EQ(OnIndex(Menu().viewResolution), c.rowEntry < 0 ? 0 : c.rowEntry);
        // Longer than the slide-in; without the wait the close would be ignored and the next case
        // would start with the menu open.
        StepSeconds(0.3);
        Settings().CloseModule();
    }
    // The size scales from the first size, not from the shrunk one.
    EXPECT_EQ(StartLobby::ScreenOriResolution.x, ori.x);
}

TEST_F(SettingsTest, ACloseDuringTheSlideInKeepsTheMenuOpenAndAFullCloseSavesAndResumes) {
    Start();
    // Set to true by hand, so that the false seen after opening must come from OpenModule.
    GameManager::Instance().gameState = true;
    Settings().OpenModule();
    EXPECT_EQ(Settings().moduleState(), ModuleState::Start);
    EXPECT_FALSE(GameManager::Instance().gameState);
    EXPECT_FALSE(Settings().state);
    Settings().CloseModule(); // a second click within the slide-in
    EXPECT_EQ(Settings().moduleState(), ModuleState::Start);

    // The extra 0.05 seconds lets the slide's completion run, which is what sets `state` to true
    // again.
    StepSeconds(GameSettingManager::kSlideIn + 0.05);
    EXPECT_TRUE(Settings().state);
    // Emptied so that a key found afterwards can only have been written by the close.
    Prefs().DeleteAll();
    // The module is in the Start state, so switching takes the closing branch.
    Settings().SwitchModule();
    EXPECT_EQ(Settings().moduleState(), ModuleState::Shutdown);
    EXPECT_TRUE(GameManager::Instance().gameState);
    EXPECT_FALSE(Menu().isactive);
    // This key is set last in Write, so finding it shows that the writing got to the end of the
    // list.
    EXPECT_TRUE(Prefs().HasKey("SecoundContent"));
}

TEST_F(SettingsTest, TypingSoundTurnedOnWhileAChatRunsStartsPausedUntilTheMenuCloses) {
    Start();
    // The typing sound starts only with the game engine started and a chat not shut down; both are
    // set directly, so no story has to run.
    GameManager::Instance().isGameEngineStart = true;
    ChatManager::Instance().moduleState(ModuleState::Start);
    Settings().OpenModule();
    // Turned off first, so the next call has to start the sound and cannot rely on one left from
    // before.
    Settings().textSFX(false);
    Settings().textSFX(true);
    const engine::Ref<engine::AudioSource>* ref =
        SoundManager::Instance().sourceSFXs.Find(GameSettingManager::kTypingSound);
    // Two checks, because the table may lack an entry for the id, and an entry may refer to a
    // source that is gone.
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(ref->Get(), nullptr);
    EXPECT_TRUE(ref->Get()->paused());
    // Put back so that the teardown does not meet a chat that counts as running.
    ChatManager::Instance().moduleState(ModuleState::Shutdown);
}

TEST_F(SettingsTest, PickingTheChosenOnOffToggleAgainChangesNothingAndPlaysNoFill) {
    Start();
    Settings().OpenModule();
    StepSeconds(0.3);
    engine::Image* check = dynamic_cast<engine::Image*>(Menu().viewTextSFX[0]->graphic());
    ASSERT_NE(check, nullptr);
    // Kill returns how many tweens it stopped, so 0 here proves that nothing was filling before
    // the pick.
    EXPECT_EQ(engine::Tweens::Kill(*check), 0);
    Menu().Toggle_OpenTextSFX(true); // already on
    // Still 0: a repeated pick of the current value started no new fill.
    EXPECT_EQ(engine::Tweens::Kill(*check), 0);
    EXPECT_TRUE(Settings().textSFX());

    // Goes through the toggle itself and not the handler, so the wiring between the two is tested
    // as well.
    Menu().viewTextSFX[1]->isOn(true); // the player picks off
    EXPECT_FALSE(Settings().textSFX());
    engine::Image* offCheck = dynamic_cast<engine::Image*>(Menu().viewTextSFX[1]->graphic());
    ASSERT_NE(offCheck, nullptr);
    // Read before any frame has passed: the fill starts from empty.
    EXPECT_FLOAT_EQ(offCheck->fillAmount(), 0.0f);
    StepSeconds(SettingRows::kCheckFill + 0.05);
    EXPECT_FLOAT_EQ(offCheck->fillAmount(), 1.0f);
}

TEST_F(SettingsTest, DialogSetPlacesTheAnswersByTypeAndEachAnswerClosesBeforeItsAction) {
    Start();
    Dialog& dialog = *Settings().uiSettingDialog.Get();
    struct Case {
        Dialog::SettingDialogType type;
        bool yesPurple, noPurple, noShown;
        engine::Vec2 yesAt;
    };
    // The cases run on one dialog and their order matters: SingleYes hides the no button and moves
    // yes, and the Null case after it must undo both.
    const Case cases[] = {
        {Dialog::SettingDialogType::Yes, true, false, true, Dialog::kYesPosition},
        {Dialog::SettingDialogType::No, false, true, true, Dialog::kYesPosition},
        {Dialog::SettingDialogType::Null, false, false, true, Dialog::kYesPosition},
        {Dialog::SettingDialogType::SingleYes, true, false, false, Dialog::kSingleYesPosition},
        {Dialog::SettingDialogType::Null, false, false, true, Dialog::kYesPosition}, // no shows again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        dialog.Set("问题", c.type, nullptr, nullptr, true);
        EXPECT_TRUE(dialog.isactive);
        // Game input is held off while the dialog is open and comes back with the answer, as the
        // check after the click shows.
        EXPECT_FALSE(InputCenter::Instance().inputState);
        EXPECT_EQ(dialog.yesBottom->sprite() == dialog.purple, c.yesPurple);
        EXPECT_EQ(dialog.noBottom->sprite() == dialog.purple, c.noPurple);
        EXPECT_EQ(dialog.no->owner().activeSelf(), c.noShown);
        EXPECT_EQ(dialog.yes->rectTransform()->anchoredPosition().x, c.yesAt.x);
        dialog.yes->PointerClick(); // no action given: only closes
        EXPECT_FALSE(dialog.isactive);
        EXPECT_TRUE(InputCenter::Instance().inputState);
    }

    // Records which action ran. The second question replaces both actions of the first, so its
    // missing "no" must not fall back to "no1"; only the third question's answer may leave an
    // entry.
    std::vector<std::string> calls;
    dialog.Set(
        "第一问", Dialog::SettingDialogType::Null, [&] { calls.push_back("yes1"); },
        [&] { calls.push_back(dialog.isactive ? "no1 open" : "no1 closed"); }, true);
    dialog.Set(
        "", Dialog::SettingDialogType::Null, [&] { calls.push_back("yes2"); }, nullptr, true);
    EXPECT_EQ(dialog.content->text(), "第一问"); // an empty content keeps the last question
    dialog.no->PointerClick();                   // the second question has no "no" action
    dialog.Set(
        "第三问", Dialog::SettingDialogType::Null, [&] { calls.push_back("yes3"); },
        [&] { calls.push_back(dialog.isactive ? "no3 open" : "no3 closed"); }, true);
    dialog.no->PointerClick();
    // One entry, so neither replaced action ran, and its text shows that the dialog was already
    // closed when the action was called.
    EXPECT_EQ(calls, (std::vector<std::string>{"no3 closed"}));
}

TEST_F(SettingsTest, TheTextPreviewRunsOnceWhilePressedAgainAndStopsWhenThePageHides) {
    Start();
    Settings().OpenModule();
    // Lets the menu finish sliding in before its settings button is used.
    StepSeconds(0.3);
    Menu().BTN_OpenSetting();
    StepSeconds(0.4);
    // The preview lives on the page, so the page has to be visible in the hierarchy before its
    // state means anything.
    ASSERT_TRUE(Menu().gameSetting->activeInHierarchy());
    auto* preview = Menu().viewTextSpeed->owner().GetComponent<UIGameSettingShowTextTween>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->state);
    engine::Tween* running = preview->tween.Get();
    ASSERT_NE(running, nullptr);
    preview->StartTween(); // a press while it runs
    // The same tween object shows that the press neither restarted the preview nor added a second
    // one.
    EXPECT_EQ(preview->tween.Get(), running);
    Menu().viewTextSpeed->value(2.0f);
    // One frame passes between moving the slider and reading the running tween's time scale.
    StepFrames(1);
    EXPECT_FLOAT_EQ(running->timeScale(), 2.0f);

    StepSeconds(0.3);
    Menu().BTN_QuiteSetting(); // the menu comes back and the page hides
    // Checked without stepping a frame, so leaving the page must stop the preview within the call.
    EXPECT_FALSE(preview->state);
    EXPECT_EQ(preview->tween.Get(), nullptr);
    EXPECT_EQ(Menu().textSpeedShow->text(), "");
    EXPECT_FALSE(Menu().textSpeedShow->owner().activeSelf());
    EXPECT_FLOAT_EQ(Prefs().GetFloat("TextSpeed"), 2.0f); // leaving the page saved
}

TEST_F(SettingsTest, EscBacksOutOneLevelAndOpensTheMenuWhenNothingIsOpen) {
    Start();
    GameManager::Instance().isGameEngineStart = true;
    GameManager::Instance().gameState = true;
    // These flags are static and outlive a scene, so the test sets both itself.
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::state = true;
    InputCenter& input = InputCenter::Instance();
    // The menu has registered no action yet, so this press opens it.
    input.Escape();
    EXPECT_EQ(Settings().moduleState(), ModuleState::Start);
    // A second Esc within the slide-in would be ignored, so the test waits it out.
    StepSeconds(0.3);
    input.Escape(); // the menu's own action closes it
    EXPECT_EQ(Settings().moduleState(), ModuleState::Shutdown);

    UIGameSettingPopup::settingLock = true; // an app covers the screen
    input.Escape();
    EXPECT_EQ(Settings().moduleState(), ModuleState::Shutdown);
    // Unlocked again, since the static flag would otherwise carry over into later tests.
    UIGameSettingPopup::settingLock = false;
}

// The settings page driven by a virtual pad.
class SettingsPadTest : public SettingsTest {
protected:
    void TearDown() override {
        // The pad is removed while the engine is still up, ahead of the base teardown.
        m_pad.reset();
        // Using the pad hides the cursor, so it is shown again for the tests that follow.
        engine::Cursor::visible(true);
        SettingsTest::TearDown();
    }
    // Leaves the settings page open with `nav` set and no control focused yet. The default ids
    // stand for a generic pad.
    void OpenPage(uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        Start();
        m_pad = std::make_unique<engine::VirtualPad>(vendor, product);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        // One frame lets the new pad be noticed before the menu opens.
        StepFrames(1);
        Settings().OpenModule();
        StepSeconds(0.3);
        Menu().BTN_OpenSetting();
        StepSeconds(0.7);
        nav = Menu().gameSetting->GetComponent<ButtonsManagerGameSetting>();
        ASSERT_NE(nav, nullptr);
        // The tests name controls by index, 0 to 9, so a changed count would make those numbers
        // meaningless.
        ASSERT_EQ(nav->canUseButons.size(), 10u);
    }
    // Steps one frame after each change, so a press and its release are seen separately and not as
    // no change at all.
    void Press(SDL_GameControllerButton button, bool down) {
        m_pad->Button(button, down);
        StepFrames(1);
    }
    void Tap(SDL_GameControllerButton button) {
        Press(button, true);
        Press(button, false);
    }
    // Compares by control and gives its index, or -1 when nothing is focused or the focused
    // control is not in the list.
    int Current() const {
        for (size_t i = 0; i < nav->canUseButons.size(); ++i)
            if (nav->currentBtn && nav->canUseButons[i] == nav->currentBtn) return static_cast<int>(i);
        return -1;
    }
    // The first direction pressed focuses control 0.
    void FocusFirst() {
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(Current(), 0);
    }

    ButtonsManagerGameSetting* nav = nullptr;
    std::unique_ptr<engine::VirtualPad> m_pad;
};

// Every move starts where the one before ended, so a wrong step tends to fail the following checks
// too; the trace gives the index of the first.
TEST_F(SettingsPadTest, DirectionsWalkTheGraphAndDeadEndsStay) {
    OpenPage();
    FocusFirst();
    struct Move {
        SDL_GameControllerButton button;
        int expected;
    };
    constexpr auto L = SDL_CONTROLLER_BUTTON_DPAD_LEFT, R = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                   U = SDL_CONTROLLER_BUTTON_DPAD_UP, D = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    // Controls 0 to 2 are the resolution row, 3 and 4 full screen, 5 to 7 one control a row, and 8
    // and 9 the last row. Down from 0 gives 3, and down again gives 5.
    const Move moves[] = {
        {L, 0}, {U, 0}, {R, 1}, {R, 2}, {R, 2}, // the resolution row ends on both sides
        {D, 3}, {R, 4}, {R, 4}, {L, 3}, {U, 0}, {D, 3}, {D, 5}, {D, 6}, {D, 7},
        {D, 8}, {R, 9}, {D, 9}, {L, 8}, {D, 8}, {U, 7}, {U, 6}, {U, 5}, {U, 3}, // down ends on the last row
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        Tap(moves[i].button);
        EXPECT_EQ(Current(), moves[i].expected);
    }
}

TEST_F(SettingsPadTest, HoldingRightRaisesASliderByTheDeflectionPerSecondAndClampsAtItsEnd) {
    OpenPage();
    FocusFirst();
    // From control 0 the first press goes to 3 and the second to 5, the text speed slider.
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN})
        Tap(b);
    ASSERT_EQ(Current(), 5);
    EXPECT_FLOAT_EQ(Settings().textSpeed(), 1.0f);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    StepSeconds(0.5);
    // Full deflection adds 1 per second, so half a second takes the speed from 1.0 to about 1.5;
    // the tolerance covers the frame steps.
    EXPECT_NEAR(Settings().textSpeed(), 1.5f, 0.05f); // the slider's handler applies the setting
    EXPECT_EQ(Current(), 5);                          // a slider holds the focus on left and right
    EXPECT_TRUE(Menu().virMouse->owner().activeSelf());
    EXPECT_FALSE(engine::Cursor::visible());
    // Held far longer than needed, so a slider without a clamp would run past its end.
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Settings().textSpeed(), Menu().viewTextSpeed->maxValue());
    // Released before the next tap, or right would still be held while the focus moves down.
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // the SFX slider: left lowers, clamped at 0
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // At 1 per second, the volume falls from 1 to 0 within the first second; the rest checks that
    // it stays there.
    StepSeconds(1.5);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Settings().sfxVolume(), 0.0f);
}

TEST_F(SettingsPadTest, AMouseMoveGivesTheCursorBackAndConfirmWaitsForThePadAgain) {
    OpenPage();
    FocusFirst();
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // 全屏 开: the cursor is hidden by the held direction
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // Control 4 is the off toggle, so a confirm that got through would switch full screen off.
    ASSERT_EQ(Current(), 4);
    EXPECT_FALSE(engine::Cursor::visible());
    // Any real movement of the mouse counts; the position itself does not matter to the test.
    engine::Input::InjectMouseMove({300, 300});
    StepFrames(1);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(Menu().virMouse->owner().activeSelf());
    Tap(SDL_CONTROLLER_BUTTON_A); // ignored while the cursor shows
    // Unchanged, although the focus still stands on the off toggle.
    EXPECT_TRUE(Settings().fullScreen());

    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); // the pad again: the cursor hides
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    // Ends on control 4 either way: right moves there from 3 and stays there from 4.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Tap(SDL_CONTROLLER_BUTTON_A); // confirm (a generic pad's Action1) picks 关
    EXPECT_FALSE(Settings().fullScreen());
    EXPECT_TRUE(Menu().viewFullScreen[1]->isOn());
    // The page gives way to the menu again, which the two checks below read from their objects.
    Tap(SDL_CONTROLLER_BUTTON_B); // cancel leaves the page
    StepSeconds(0.3);
    EXPECT_TRUE(Menu().gameMenu->activeSelf());
    EXPECT_FALSE(Menu().gameSetting->activeSelf());
}

// Follows one hint panel through three stages: shown for one kind of pad, faded out when it goes,
// and shown again with the other hints for another kind.
TEST_F(SettingsPadTest, APlayStationPadShowsItsHintsAndUnpluggingFadesThemOut) {
    OpenPage(engine::VirtualPad::kSony, engine::VirtualPad::kDualShock4);
    ASSERT_NE(Menu().teach.Get(), nullptr);
    EXPECT_FLOAT_EQ(Menu().teach->alpha(), 1.0f);
    EXPECT_TRUE(Menu().ds4teach->activeSelf());
    EXPECT_FALSE(Menu().xboxteach->activeSelf());
    // Destroying the virtual pad is what unplugs it.
    m_pad.reset();
    StepSeconds(0.25);
    // Caught halfway: the object is still active while its alpha has begun to fall.
    EXPECT_TRUE(Menu().teach->owner().activeSelf());
    EXPECT_LT(Menu().teach->alpha(), 1.0f);
    // Brings the total to 0.6 seconds since unplugging, by which time the fade is over and the
    // object is switched off.
    StepSeconds(0.35);
    EXPECT_FALSE(Menu().teach->owner().activeSelf());

    m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678); // a generic pad: the other hints
    StepSeconds(0.6);
    EXPECT_TRUE(Menu().teach->owner().activeSelf());
    EXPECT_FLOAT_EQ(Menu().teach->alpha(), 1.0f);
    EXPECT_TRUE(Menu().xboxteach->activeSelf());
    EXPECT_FALSE(Menu().ds4teach->activeSelf());
}

TEST_F(SettingsTest, TheSoundPreviewStopsOnAnyPointerReleaseAndWhenThePageHides) {
    Start();
    Settings().OpenModule();
    StepSeconds(0.3);
    auto* preview = Menu().viewSFXVolume->owner().GetComponent<UIGameSettingShowSFXVolume>();
    ASSERT_NE(preview, nullptr);
    preview->StartShow(); // the page is hidden: nothing plays
    EXPECT_FALSE(preview->state);
    Menu().BTN_OpenSetting();
    StepSeconds(0.7);
    engine::Input::InjectMouseMove({4, 4}); // over the dim mask, away from every control
    // The right button goes first, so a preview that listened only for the left one fails at once.
    for (int button : {1, 0}) {             // the right button's release stops it as the left one's does
        SCOPED_TRACE(button);
        preview->StartShow();
        EXPECT_TRUE(preview->state);
        StepFrames(2);
        engine::Input::InjectMouseButton(button, true);
        StepFrames(1);
        // The press alone must not stop the sample; only the release does.
        EXPECT_TRUE(preview->state);
        engine::Input::InjectMouseButton(button, false);
        // Gives the release time to arrive and the preview time to react to it.
        StepFrames(2);
        EXPECT_FALSE(preview->state);
    }
    preview->StartShow();
    StepFrames(1);
    Menu().BTN_QuiteSetting(); // the page hides while the sample plays
    // Read before another frame, so hiding the page has to stop the sample itself.
    EXPECT_FALSE(preview->state);
    StepFrames(2);
    // Still stopped after two more frames, so nothing starts the sample again behind the hidden
    // page.
    EXPECT_FALSE(preview->state);
}

} // namespace
} // namespace game
