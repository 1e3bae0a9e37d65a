/*
 * Runs the title menu: it binds the buttons, reads the saves to decide which entries can be used,
 * fades idle pictures over a lobby left alone and starts the game. Awake prepares the saves, sound
 * and panels, and Update then handles idling and the right mouse button. The ways into a saved
 * game from the menu go through EnterSave, which names the record before it takes either the
 * game-over route or StartGame. StartGame runs once per lobby and leaves the covers, the camera
 * flight and the scene change to the IE_StartGame routine.
 */
#include "frontend/lobby/StartLobby.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "framework/data/DataManagerControl.h"
#include "framework/input/ButtonsManager.h"
#include "framework/input/ButtonsManagerUGUI.h"
#include "framework/modules/GameManager.h"
#include "framework/sound/SoundManager.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/UIGameSettingLobby.h"
#include "stage/camera/MouseMove.h"

namespace game {
namespace {

// The preference holds a record name, and the two names below are record names as well, handed
// over as text; SlotReads takes slot numbers instead.
constexpr const char* kLastSave = "LastSave";
constexpr const char* kAutoSave = "0";
constexpr const char* kAllClearSave = "98";

void SetImageAlpha(const engine::Ref<engine::Image>& ref, float alpha) {
    // Writes the whole colour, white with the given alpha, so a tint set on the picture elsewhere
    // does not last.
    if (engine::Image* image = ref.Get()) image->color(engine::Color(1, 1, 1, alpha));
}

// Whether the named slot holds a record that reads (a name in the list alone is not enough).
bool SlotReads(int slot) {
    SaveManager& saves = SaveManager::Instance();
    const std::string* name = saves.saveDataList.Find(slot);
    // The checks run in this order so that an unlisted slot or an empty name answers false without
    // a load.
    return name && !name->empty() && saves.LoadData(*name) != nullptr;
}

} // namespace

void StartLobby::ReadFields(const engine::TemplateFields& f) {
    f.Bind("inputMask", inputMask);
    f.Bind("waitImage", waitImage);
    f.Bind("invorse", invorse);
    f.Bind("camGO", camGO);
    f.Bind("world", world);
    f.Bind("continueGame", continueGame);
    f.Bind("allOverLobby", allOverLobby);
    f.Bind("newGame", newGame);
    f.Bind("loadGame", loadGame);
    f.Bind("openSetting", openSetting);
    f.Bind("quitGame", quitGame);
    f.Bind("saveload", saveload);
    f.Bind("gameSetting", gameSetting);
    f.Bind("anim", anim);
    f.Bind("buttonsMgr", buttonsMgr);
}

void StartLobby::OnTemplateReady() {
    // Pairs each button with the method its click runs. The table holds addresses of the members
    // that ReadFields binds, so the buttons must be bound before this runs; an entry without a
    // button is skipped.
    const std::pair<engine::Ref<engine::Button>*, void (StartLobby::*)()> entries[] = {
        {&newGame, &StartLobby::StartGame},
        {&continueGame, &StartLobby::BTN_ContinueGame},
        {&loadGame, &StartLobby::BTN_OpenLoad},
        {&openSetting, &StartLobby::BTN_OpenSetting},
        {&allOverLobby, &StartLobby::BTN_AllEndLobby}};
    for (const auto& [ref, method] : entries)
        if (engine::Button* button = ref->Get()) button->onClick += [this, method] { (this->*method)(); };
    if (engine::Button* quit = quitGame.Get()) quit->onClick += [] { engine::Application::Quit(); };
    RegisterMethod("BTN_CloseLobby", [this] { BTN_CloseLobby(); });
    RegisterMethod("BTN_OpenLobby", [this] { BTN_OpenLobby(); });
}

void StartLobby::Awake() {
    if (ScreenOriResolution.x <= 0 || ScreenOriResolution.y <= 0)
        ScreenOriResolution = engine::Application::screenSize();
    Instance = engine::Ref<StartLobby>(this);
    WireSavePanel();
    SaveManager& saves = SaveManager::Instance();
    // Must come before the loop and the SlotReads calls below, which look the names up in this
    // list.
    saves.LoadList();
    MyExtension::Init();
    SoundManager::Instance().Init(ModuleType::NULL_);
    for (const auto& [slot, name] : saves.saveDataList)
        if (!name.empty()) (void)saves.LoadData(name); // the save panel then finds every header cached
    const bool allClear = SlotReads(98);
    if (engine::Button* entry = allOverLobby.Get()) {
        entry->owner().SetActive(allClear);
        entry->interactable(allClear);
    }
    SoundManager::Instance().PlaySound(SoundType::BGM, kLobbyMusic, true, false);
    // This only switches the entry on. When slot 0 does not read, the state from the template
    // stands.
    if (SlotReads(0))
        if (engine::Button* entry = continueGame.Get()) entry->interactable(true);
    if (UIGameSettingLobby* panel = gameSetting.Get()) panel->Init();
    engine::Cursor::visible(true);
    if (engine::Animator* intro = anim.Get()) intro->Play(kIntroState);
    filteredDirection = std::make_unique<engine::DirectionFilter>();
    // Seeds the position, so the first Update compares with the real pointer and does not take it
    // for a movement.
    const engine::Vec2 mouse = engine::Input::mousePosition();
    mousePos = {mouse.x, mouse.y, 0};
}

void StartLobby::WireSavePanel() {
    UISaveLoad* panel = saveload.Get();
    if (!panel) return;
    // The panel's callbacks look the lobby up again through this reference, so one that runs after
    // the lobby is gone does nothing.
    const engine::Ref<StartLobby> self(this);
    panel->isInLobby = true;
    panel->onLobbyStart = [self] {
        if (StartLobby* lobby = self.Get()) lobby->StartGame();
    };
    panel->onLobbyBack = [self] {
        if (StartLobby* lobby = self.Get()) lobby->BTN_OpenLobby();
    };
    // A slot deleted in the panel may have been the automatic save.
    panel->onLobbyClosed = [self] {
        StartLobby* lobby = self.Get();
        // Unlike Awake, this can also switch the entry off, as when slot 0 was deleted in the
        // panel.
        if (engine::Button* entry = lobby ? lobby->continueGame.Get() : nullptr) entry->interactable(SlotReads(0));
    };
}

void StartLobby::OnEnable() {
    // Being enabled again must not start a second navigation delay.
    if (m_navigationStarted) return;
    m_navigationStarted = true;
    engine::Routines::Start(owner(), IE_Start());
}

void StartLobby::OnDestroy() {
    // Cleared only while it still names this lobby, so a newer one that has already registered
    // itself in Awake keeps its place.
    if (Instance.Get() == this) Instance.Reset();
}

engine::Routine StartLobby::IE_Start() {
    co_await engine::WaitSeconds(kNavigationDelay);
    if (ButtonsManagerUGUI* navigator = buttonsMgr.Get()) navigator->enabled(true);
}

// Runs on each frame with input, so the switches are tested first and flipped only when needed.
// Both alphas go back to 0, so the next idle fade starts from nothing.
void StartLobby::ResetIdle() {
    mouseTime = 0.0f;
    if (engine::Image* image = waitImage.Get())
        if (image->enabled()) image->enabled(false);
    SetImageAlpha(waitImage, 0.0f);
    SetImageAlpha(invorse, 0.0f);
    if (engine::SceneObject* layers = world.Get(); layers && !layers->activeSelf()) layers->SetActive(true);
}

void StartLobby::Update() {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    const engine::Vec2 mouse = engine::Input::mousePosition();
    // Exact comparison works because the stored value is a plain copy of an earlier reading, with
    // no arithmetic in between.
    if (mouse.x == mousePos.x && mouse.y == mousePos.y) {
        // Counting stops at the first value at or above 11. Both alphas are full from 7 s on, so a
        // longer count would change nothing.
        if (mouseTime < kIdleCap) mouseTime += engine::Time::deltaTime();
        if (mouseTime > kIdleStart) {
            if (engine::Image* image = waitImage.Get())
                if (!image->enabled()) image->enabled(true);
            // At mouseTime 5.5 waitImage has alpha 0.5 and invorse 0.25; at 6 they have 1 and 0.5.
            // The upper limit keeps the alpha at 1 after that.
            const float shown = std::min(mouseTime - kIdleStart, 1.0f);
            SetImageAlpha(waitImage, shown);
            SetImageAlpha(invorse, std::min((mouseTime - kIdleStart) * 0.5f, 1.0f));
            // The layers go only once the picture is at full alpha; any sooner and they would
            // vanish behind a half-transparent one.
            if (engine::SceneObject* layers = world.Get(); layers && shown >= 1.0f && layers->activeSelf())
                layers->SetActive(false);
        }
    } else {
        ResetIdle();
    }
    // Stored after the comparison, since storing it earlier would make each frame look still.
    mousePos = {mouse.x, mouse.y, 0};
    // Comes after the mouse step, so stick or button input in this frame clears the idle time that
    // a still mouse has just added.
    if (device.attached() && filteredDirection) {
        filteredDirection->Update(device.direction(), engine::Time::deltaTime());
        const engine::Vec2 value = filteredDirection->value();
        if (value.x != 0 || value.y != 0 || device.AnyButtonWasPressed()) ResetIdle();
    }
    // The two panels are tested separately, and activeInHierarchy skips one that is hidden through
    // a parent.
    if (engine::Input::GetMouseButtonDown(1)) {
        if (UISaveLoad* panel = saveload.Get(); panel && panel->owner().activeInHierarchy()) panel->BTN_LobbyQuite();
        if (UIGameSettingLobby* panel = gameSetting.Get(); panel && panel->owner().activeInHierarchy())
            panel->BTN_Close();
    }
}

void StartLobby::BTN_CloseLobby() {
    if (engine::Animator* menu = anim.Get()) menu->owner().SetActive(false);
}

void StartLobby::BTN_OpenLobby() {
    if (engine::Animator* menu = anim.Get()) menu->owner().SetActive(true);
}

void StartLobby::BTN_OpenSetting() {
    BTN_CloseLobby();
    if (UIGameSettingLobby* panel = gameSetting.Get()) panel->BTN_Open();
}

void StartLobby::BTN_OpenLoad() {
    UISaveLoad* panel = saveload.Get();
    // Checked before the menu is hidden, or a missing panel would leave the player with neither.
    if (!panel) return;
    BTN_CloseLobby();
    panel->OpenUIBase(SaveLoadType::load);
}

// The name is set before either route is taken, so it is in place when scene 2 loads. A started
// engine must be ended through GameOver; otherwise the flight runs on the lobby in Instance.
void StartLobby::EnterSave(const std::string& name) {
    ButtonsManager::Close();
    SaveManager::Instance().currentDataName = name;
    if (GameManager::Instance().isGameEngineStart)
        GameManager::Instance().GameOver(kGameScene);
    else if (StartLobby* lobby = Instance.Get())
        lobby->StartGame();
}

// With no stored preference the name is "0", which is entered without a trial read because it is
// the fallback anyway. If "7" is stored and its record was deleted, LoadData gives null, a warning
// is logged and "0" is entered.
void StartLobby::BTN_ContinueGame() {
    const std::string last = engine::Preferences::Shared().GetString(kLastSave, kAutoSave);
    // A last slot deleted since (or never readable) would load nothing: continue from the automatic save.
    if (last == kAutoSave || SaveManager::Instance().LoadData(last) != nullptr) {
        EnterSave(last);
        return;
    }
    engine::Log::Warning("StartLobby: the last save '" + last + "' does not read; continuing from slot 0");
    EnterSave(kAutoSave);
}

void StartLobby::BTN_AllEndLobby() {
    EnterSave(kAllClearSave);
}

void StartLobby::StartGame() {
    if (m_starting) return; // one flight per visit: a second click during it changes nothing
    m_starting = true;
    ButtonsManager::Close();
    engine::Routines::Start(owner(), IE_StartGame());
}

// The covers and the flight are started in the same frame and run side by side; the wait near the
// end is what delays the scene change. A missing mask, camera or panel leaves out its own effect,
// and the game still starts.
engine::Routine StartLobby::IE_StartGame() {
    if (UISaveLoad* panel = saveload.Get(); panel && panel->owner().activeInHierarchy())
        if (engine::Image* cover = panel->topMask.Get()) {
            cover->owner().SetActive(true);
            // The mask's first child appears only when the mask is opaque. The callback holds a
            // reference, because the image may be gone by then.
            engine::Tweens::Fade(*cover, 1.0f, kPanelCoverFade).OnComplete([ref = engine::Ref<engine::Image>(cover)] {
                if (engine::Image* done = ref.Get())
                    if (engine::SceneObject* first = done->owner().GetChild(0)) first->SetActive(true);
            });
        }
    if (engine::CanvasGroup* cover = inputMask.Get()) {
        cover->owner().SetActive(true);
        engine::Tweens::Fade(*cover, 1.0f, kCoverFade);
    }
    if (engine::SceneObject* camera = camGO.Get()) {
        // Switched off before the flight, so it does not steer the camera against the tween.
        if (MouseMove* parallax = camera->GetComponent<MouseMove>()) parallax->enabled(false);
        engine::Tweens::Move(camera->transform(), kFlightTarget, kFlightTime);
    }
    // 1.1 s outlasts the 1 s cover fade and the 1 s flight by 0.1 s, so the scene changes behind a
    // full cover. If either time is raised, this one must follow.
    co_await engine::WaitSeconds(kSceneDelay);
    engine::SceneManager::LoadScene(kGameScene);
}

} // namespace game
