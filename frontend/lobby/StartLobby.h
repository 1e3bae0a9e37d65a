#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/DirectionFilter.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

class ButtonsManagerUGUI;
class UIGameSettingLobby;
class UISaveLoad;

// The title lobby (scene 1): the menu, the idle overlay, the lobby's settings and save panels, and the
// flight into the game.
// Promises:
// - Creation reads the slot list afresh (the save name to load is emptied) and every named slot's
//   record, starts the sound module and music 1 (looped), shows the cursor and plays the menu's intro.
// - 继续游戏 is interactable only when slot 0's record reads; 通关模式 shows only when slot 98's does.
// - 继续游戏 loads "LastSave" when that record reads, else "0" (a deleted last slot never loads).
// - Pad navigation starts 3 s into the visit. A still mouse for 5 s fades the idle pictures in
//   (waitImage full at 6 s, invorse at 7 s); any mouse movement, stick or pad button clears them. The
//   idle pictures take no pointer events, so a click never lands on them instead of a button. While
//   waitImage is fully shown (it is drawn opaque) the picture layers behind it are hidden.
// - 读取存档 opens the save panel in load mode (its lobby copy: nothing can be saved there); a load or a
//   chapter from it starts the game as the menu does, and closing it refreshes 继续游戏.
// - The right mouse button closes the save panel, then the settings panel, when they are open.
// - StartGame covers the lobby (1 s), stops the parallax, flies the camera to (45, 20.9, 61.3) in 1 s
//   and loads scene 2 after 1.1 s. With the game engine started, continue runs a game over to scene 2.
class StartLobby : public engine::Behaviour {
public:
    static constexpr float kNavigationDelay = 3.0f;
    static constexpr float kIdleStart = 5.0f;
    static constexpr float kIdleCap = 11.0f;
    static constexpr float kCoverFade = 1.0f;
    static constexpr float kPanelCoverFade = 0.5f;
    static constexpr float kFlightTime = 1.0f;
    static constexpr float kSceneDelay = 1.1f;
    static constexpr engine::Vec3 kFlightTarget{45.0f, 20.9f, 61.3f};
    static constexpr int kLobbyMusic = 1;
    static constexpr int kGameScene = 2;
    static constexpr const char* kIntroState = "LobbyIntro";

    // The lobby alive now; empty while another scene runs.
    static inline engine::Ref<StartLobby> Instance;
    // The screen size before any resolution factor was applied, taken once per run: by the first lobby,
    // or by the first resolution change when no lobby ran. (0, 0) until then.
    static inline engine::Vec2 ScreenOriResolution{0, 0};

    engine::Ref<engine::CanvasGroup> inputMask;
    engine::Ref<engine::Image> waitImage;
    engine::Ref<engine::Image> invorse;
    engine::Ref<engine::SceneObject> camGO;
    // The picture layers before the camera: hidden while the idle picture covers the whole screen, so a
    // lobby left alone draws nothing new.
    engine::Ref<engine::SceneObject> world;
    engine::Ref<engine::Button> continueGame;
    engine::Ref<engine::Button> allOverLobby;
    engine::Ref<engine::Button> newGame;
    engine::Ref<engine::Button> loadGame;
    engine::Ref<engine::Button> openSetting;
    engine::Ref<engine::Button> quitGame;
    engine::Ref<UISaveLoad> saveload;
    engine::Ref<UIGameSettingLobby> gameSetting;
    engine::Ref<engine::Animator> anim; // its object is the menu
    engine::Ref<ButtonsManagerUGUI> buttonsMgr;
    engine::Vec3 mousePos{};
    float mouseTime = 0.0f;
    std::unique_ptr<engine::DirectionFilter> filteredDirection;

    void StartGame();
    void BTN_ContinueGame();
    void BTN_AllEndLobby();
    void BTN_CloseLobby();
    void BTN_OpenLobby();
    void BTN_OpenSetting();
    void BTN_OpenLoad();
    void LoadGame() {}

    bool started() const { return m_starting; }

    void ReadFields(const engine::TemplateFields& f) override;
    void OnTemplateReady() override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine IE_Start();
    engine::Routine IE_StartGame();
    // The lobby's copy of the save panel: load mode only, and its starts, backs and closes come here.
    void WireSavePanel();
    void ResetIdle();
    void EnterSave(const std::string& name);

    bool m_navigationStarted = false;
    bool m_starting = false;
};

} // namespace game
