/*
 * Applies the player's settings to the running game, keeps them in the shared preference store and
 * runs the in-game menu. Stored values pass through the readers' repairs into the setters, which
 * act on screen, sound, chat and menu and keep a copy in the module's fields; closing the menu
 * writes those fields back. The screens must exist before the first load, because a setter reaches
 * into them. Captures borrow the registered canvases for one render, and a scope object gives them
 * back.
 */
#include "frontend/settings/GameSettingManager.h"

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIViewer.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/settings/DebugCheckEventSystem.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr const char* kResolution = "Resolution";
constexpr const char* kFullScreen = "FullScreen";
constexpr const char* kTextSpeed = "TextSpeed";
constexpr const char* kSFXVolume = "SFXVolume";
constexpr const char* kBGMVolume = "BGMVolume";
constexpr const char* kTextSFX = "TextSFX";
constexpr const char* kSecoundContent = "SecoundContent";
constexpr const char* kEscMenu = "GameSettingMenu";
constexpr engine::Color kMaskColor{0, 0, 0, 0.7f};
constexpr engine::Vec3 kMenuStart{0, 0, -1000};

// The screen size the factors scale from: taken on first use, by the lobby or by the first change.
engine::Vec2 OriResolution() {
    engine::Vec2& ori = StartLobby::ScreenOriResolution;
    // Keeping the first size stops factors from compounding: from 1920x1080, 0.5 gives 960x540 and
    // a later 0.8 gives 1536x864, not 768x432.
    if (ori.x <= 0 || ori.y <= 0) ori = engine::Application::screenSize();
    return ori;
}

// The check is the caller's. The store is not touched here; a repaired value reaches it with the
// next save.
float Repaired(const char* key, float value, bool ok, float fallback) {
    if (ok) return value;
    engine::Log::Warning(std::string("GameSettingManager: stored ") + key + " " + std::to_string(value) +
                         " cannot be used; reading " + std::to_string(fallback));
    return fallback;
}

float ReadResolution(const engine::Preferences& prefs) {
    const float v = prefs.GetFloat(kResolution, 1.0f);
    // The range is open at the bottom because a factor of 0 would ask for a 0x0 screen. Stored
    // values of 0, 1.5 and NaN all read as 1.
    return Repaired(kResolution, v, std::isfinite(v) && v > 0.0f && v <= 1.0f, 1.0f);
}

float ReadTextSpeed(const engine::Preferences& prefs) {
    const float v = prefs.GetFloat(kTextSpeed, 1.0f);
    // There is no upper limit: 5 is taken as stored, while 0, -1 and infinity read as 1.
    return Repaired(kTextSpeed, v, std::isfinite(v) && v > 0.0f, 1.0f);
}

float ReadVolume(const engine::Preferences& prefs, const char* key) {
    const float v = prefs.GetFloat(key, 1.0f);
    // Handled before the clamp, since clamping a NaN gives a NaN back.
    if (!std::isfinite(v)) return Repaired(key, v, false, 1.0f);
    // A finite volume goes to the nearer end, not to the default: 3 reads as 1 and -0.5 as 0.
    return Repaired(key, v, v >= 0.0f && v <= 1.0f, std::clamp(v, 0.0f, 1.0f));
}

void ShakeButtons(const UIGameSetting& screen) {
    for (const engine::Ref<UIButtonChoose>& ref : screen.btns)
        if (UIButtonChoose* button = ref.Get())
            if (engine::RectTransform* rect = button->rectTransform())
                engine::Tweens::ShakeAnchorPos(*rect, 0.5f, 20.0f, 12, 90.0f).SetUpdate(true);
}

} // namespace

// Expects a factor in (0, 1], the range ReadResolution lets through. The new size is requested
// before the viewers refit.
void GameSettingManager::resolution(float value) {
    const engine::Vec2 ori = OriResolution();
    // The mode comes from the field, so it must already hold the wanted value when this runs.
    engine::Screen::SetResolution(static_cast<int>(std::floor(ori.x * value)),
                                  static_cast<int>(std::floor(ori.y * value)), m_fullScreen);
    for (const auto& [name, ref] : allViewers)
        if (UIViewer* viewer = ref.Get()) viewer->FixedResolution();
    // The exact comparison is enough because 1 has an exact float form; a factor such as 0.8 gets
    // 45.
    engine::Application::SetTargetFrameRate(value == 1.0f ? 60 : 45);
    m_resolution = value;
}

void GameSettingManager::fullScreen(bool value) {
    // Kept before the early return, so the choice is saved even when the screen already has this
    // mode or is kept windowed.
    m_fullScreen = value;
    if (engine::Screen::fullScreen() == value || engine::Screen::keepWindowed()) return;
    const engine::Vec2 ori = OriResolution();
    // m_resolution is 0 until the first resolution() call, and multiplying by it would ask for an
    // empty screen.
    const float factor = m_resolution > 0 ? m_resolution : 1.0f;
    engine::Screen::SetResolution(static_cast<int>(std::floor(ori.x * factor)),
                                  static_cast<int>(std::floor(ori.y * factor)), value);
}

// Reaches only the typing tween that exists now. With no chat or no tween, the value is just kept.
void GameSettingManager::textSpeed(float value) {
    if (ChatManager::HasInstance())
        if (UIChat* chat = ChatManager::Instance().uichat.Get())
            if (engine::Tween* tween = chat->tweener.Get()) tween->SetTimeScale(value);
    m_textSpeed = value;
}

void GameSettingManager::sfxVolume(float value) {
    SoundManager::Instance().SetAllSFXVolume(value);
    m_sfxVolume = value;
}

void GameSettingManager::bgmVolume(float value) {
    SoundManager::Instance().SetAllBGMVolume(value);
    m_bgmVolume = value;
}

// Turning the sound off acts at once, chat or not. Turning it on starts a sound only when the game
// engine has started and a chat module is not shut down; otherwise just the flag changes.
void GameSettingManager::textSFX(bool value) {
    if (!value) {
        CallManager::Instance().ShutSFX(kTypingSound);
    } else if (GameManager::Instance().isGameEngineStart && ChatManager::HasInstance() &&
               ChatManager::Instance().moduleState() != ModuleState::Shutdown) {
        // A chat runs (the menu holds it paused): the sound starts paused and is heard once the menu
        // closes and the effects resume, unless the line has finished typing by then.
        SoundManager::Instance().PlaySound(SoundType::SFX, kTypingSound, true, true);
    }
    m_textSFX = value;
}

void GameSettingManager::secoundContent(bool value) {
    // Set before the screen is told, so code that reads the manager during the call gets the new
    // value.
    m_secoundContent = value;
    if (UIGameSetting* screen = uiGameSetting.Get()) screen->ShowSecoundContent(value);
}

void GameSettingManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    // Registered first because both screens are added to this viewer.
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(kLayer, "GameSetting", 1, true));
    uiGameSetting = AddScreen<UIGameSetting>(uiviewerBase.Get(), "GameSetting/UIGameSetting", 1);
    uiSettingDialog = AddScreen<UIGameSettingDialog>(uiviewerBase.Get(), "GameSetting/UIGameSettingDialog", 3);
    // CaptureSetup tells the menu's viewer from the others by this layer, so without it the menu
    // would count as part of the game picture.
    SetObjectLayer(uiviewerBase.Get(), kRenderLayer);
    // Init runs again in later scenes; the check keeps one viewer from carrying two of these
    // components, which would handle every resume twice.
    if (UIViewer* viewer = uiviewerBase.Get(); viewer && !viewer->owner().GetComponent<DebugCheckEventSystem>())
        viewer->owner().AddComponent<DebugCheckEventSystem>();
    if (UIGameSetting* screen = uiGameSetting.Get())
        for (const engine::Ref<UIButtonChoose>& ref : screen->btns)
            if (UIButtonChoose* button = ref.Get()) button->Init();
    CloseScreen(uiSettingDialog);
    CloseScreen(uiGameSetting);
    // Comes after the screens are made, because the second-content setter finds its views through
    // uiGameSetting.
    LoadGameSettingConfig();
    // A slide-in that was cut short would have left this false, and CloseModule below would return
    // without doing anything.
    state = true;
    // The scene's start decides when play begins (after the new-game note or the warm-up), so the
    // closing step here leaves the game state as it found it.
    const bool playing = GameManager::Instance().gameState;
    // This also saves, so a repaired value replaces the unusable one in the store here.
    CloseModule();
    // Must follow CloseModule, which ends by setting gameState to true.
    GameManager::Instance().gameState = playing;
}

StoredSettings StoredSettings::Read() {
    // Each key is read with its own default, so a store that lost one key still gives a usable screen.
    const engine::Preferences& prefs = engine::Preferences::Shared();
    StoredSettings s;
    s.resolution = ReadResolution(prefs);
    s.fullScreen = prefs.GetString(kFullScreen, "True") == "True";
    s.textSpeed = ReadTextSpeed(prefs);
    s.sfxVolume = ReadVolume(prefs, kSFXVolume);
    s.bgmVolume = ReadVolume(prefs, kBGMVolume);
    s.textSFX = prefs.GetString(kTextSFX, "True") == "True";
    // A missing key means off here, unlike the other two switches, which are on by default.
    s.secoundContent = prefs.GetString(kSecoundContent, "False") == "True";
    return s;
}

void StoredSettings::Write() const {
    engine::Preferences& prefs = engine::Preferences::Shared();
    prefs.SetFloat(kResolution, resolution);
    // Read fetches this key with GetString and compares it with "True", so the two sides depend on
    // SetBool storing that spelling.
    prefs.SetBool(kFullScreen, fullScreen);
    prefs.SetFloat(kTextSpeed, textSpeed);
    prefs.SetFloat(kSFXVolume, sfxVolume);
    prefs.SetFloat(kBGMVolume, bgmVolume);
    prefs.SetBool(kTextSFX, textSFX);
    prefs.SetBool(kSecoundContent, secoundContent);
    (void)prefs.Save(); // a failed write is logged and stays pending for the next save
}

void GameSettingManager::LoadGameSettingConfig() {
    const StoredSettings stored = StoredSettings::Read();
    // Set directly, ahead of resolution(), which passes the field to SetResolution; otherwise the
    // first size request would carry the old mode.
    m_fullScreen = stored.fullScreen;
    resolution(stored.resolution);
    // Returns early if the request above already brought the wanted mode.
    fullScreen(m_fullScreen);
    textSpeed(stored.textSpeed);
    sfxVolume(stored.sfxVolume);
    bgmVolume(stored.bgmVolume);
    textSFX(stored.textSFX);
    secoundContent(stored.secoundContent);
}

void GameSettingManager::SaveConfig() {
    // The values are matched by position, so this order must follow the fields of StoredSettings.
    // Two swapped floats would still compile and land under each other's keys.
    StoredSettings{m_resolution, m_fullScreen, m_textSpeed, m_sfxVolume, m_bgmVolume, m_textSFX, m_secoundContent}
        .Write();
}

void GameSettingManager::OpenModule() {
    UIGameSetting* screen = uiGameSetting.Get();
    UIViewer* viewer = uiviewerBase.Get();
    if (engine::Canvas* canvas = viewer ? viewer->canvas() : nullptr)
        canvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
    if (engine::Image* mask = screen ? screen->mask.Get() : nullptr) {
        // A tween still running on the mask could overwrite the colour set next.
        engine::Tweens::Kill(*mask);
        mask->color(kMaskColor);
    }
    // Lowered before the Esc action is registered, so an Esc during the slide reaches CloseModule
    // and is ignored there.
    state = false;
    InputCenter& input = InputCenter::Instance();
    input.DelectEscEvent("Setting");
    input.DelectEscEvent("SaveLoad");
    // Captures nothing and goes through the singleton, so the stored action holds no pointer to a
    // screen.
    input.RegisterEscEvent(kEscMenu, [] { GameSettingManager::Instance().CloseModule(); });
    if (ChatManager::HasInstance()) ChatManager::Instance().PauseChat(true, true);
    SoundManager& sound = SoundManager::Instance();
    sound.Pause(SoundType::SFX, true);
    sound.BlurBGM(true, false);
    if (UISaveLoad* panel = screen ? screen->saveload.Get() : nullptr; panel && panel->isOpen()) panel->CloseUIBase();
    engine::RectTransform* menu = screen ? screen->gameMenuRect() : nullptr;
    if (menu) {
        // An earlier slide still under way would compete with the new one for the position.
        engine::Tweens::Kill(*menu);
        menu->anchoredPosition3D(kMenuStart);
        engine::Tweens::AnchorPos3D(*menu, {0, 0, 0}, kSlideIn)
            .SetEase(engine::Ease::InQuad)
            .SetUpdate(true)
            .OnComplete([] {
                // Looks up the manager and screen when the slide ends, since the screen may have
                // gone in the meantime.
                GameSettingManager& self = GameSettingManager::Instance();
                self.state = true;
                if (UIGameSetting* s = self.uiGameSetting.Get()) ShakeButtons(*s);
            });
    } else {
        state = true; // nothing slides in: the menu takes its buttons at once
    }
    ModuleBase::OpenModule();
    if (screen) {
        screen->ShowMenuPanel();
        screen->OpenUIBase();
    }
    // CloseModule sets this back to true, so a close that is ignored leaves the game stopped.
    GameManager::Instance().gameState = false;
}

void GameSettingManager::CloseModule() {
    // Leaves before any step, so an ignored close neither saves nor resumes sound or chat.
    if (!state) return;
    InputCenter::Instance().DelectEscEvent(kEscMenu);
    SoundManager& sound = SoundManager::Instance();
    sound.Pause(SoundType::SFX, false);
    sound.BlurBGM(false, false);
    ModuleBase::CloseModule();
    SaveConfig();
    CloseScreen(uiGameSetting);
    if (ChatManager::HasInstance()) ChatManager::Instance().PauseChat(false, true);
    GameManager::Instance().gameState = true;
}

// Acts on the two states named below and leaves the module alone in any other. During the slide-in
// the close is ignored as usual.
void GameSettingManager::SwitchModule() {
    const ModuleState current = moduleState();
    if (current == ModuleState::Shutdown)
        OpenModule();
    else if (current == ModuleState::Start)
        CloseModule();
}

void GameSettingManager::ShutDown() {
    // With the map empty, the refit in resolution() and the capture's walks visit no viewer until
    // some register again.
    allViewers.Clear();
    ModuleBase::ShutDown();
}

void GameSettingManager::SetOriResolution() {
    // Takes the factor from the store, not from m_resolution, so the last saved value is the one
    // applied and kept.
    resolution(ReadResolution(engine::Preferences::Shared()));
}

namespace {

// Points every canvas at the capture cameras for one capture and back at the main camera when it ends,
// whichever way the capture ends.
class CaptureSetup {
public:
    // Canvases are redirected and the menu hidden before the cameras come on, so the cameras start
    // with the final arrangement.
    CaptureSetup(GameSettingManager& settings, CameraManager& cameras) : m_settings(settings), m_cameras(cameras) {
        engine::Camera* ui = cameras.captureCamUI.Get();
        for (const auto& [name, ref] : settings.allViewers)
            if (engine::Canvas* canvas = CameraCanvas(ref.Get())) canvas->worldCamera(ui);
        if (engine::Canvas* chat = ChatCanvas()) chat->renderMode(engine::RenderMode::WorldSpace);
        // Comes after the loop, which may have given this canvas the UI capture camera as it does
        // any other camera viewer.
        if (engine::Canvas* stage = StageCanvas()) stage->worldCamera(cameras.captureCamBG.Get());
        // The menu's own canvases stay out of the picture, in whichever mode they draw (the page draws
        // in world space, where a capture camera would see it).
        for (const auto& [name, ref] : settings.allViewers)
            if (engine::Canvas* canvas = MenuCanvas(ref.Get()); canvas && canvas->enabled()) {
                canvas->enabled(false);
                // Only canvases that were enabled are noted, so the destructor does not turn on
                // one that was already off.
                m_hidden.emplace_back(canvas);
            }
        SetCamerasOn(true);
    }
    ~CaptureSetup() {
        // Detached so that a later render by these cameras cannot draw into the finished picture.
        for (engine::Camera* camera : {m_cameras.captureCamBG.Get(), m_cameras.captureCamUI.Get()})
            if (camera) camera->targetTexture(nullptr);
        SetCamerasOn(false);
        engine::Camera* main = m_cameras.cam.Get();
        if (engine::Canvas* chat = ChatCanvas()) chat->renderMode(engine::RenderMode::ScreenSpaceCamera);
        if (engine::Canvas* stage = StageCanvas()) stage->worldCamera(main);
        for (const auto& [name, ref] : m_settings.allViewers)
            if (engine::Canvas* canvas = CameraCanvas(ref.Get())) canvas->worldCamera(main);
        // Held as references, so a canvas destroyed in the meantime is skipped.
        for (const engine::Ref<engine::Canvas>& ref : m_hidden)
            if (engine::Canvas* canvas = ref.Get()) canvas->enabled(true);
    }
    // A copy would run the restoring steps a second time.
    CaptureSetup(const CaptureSetup&) = delete;
    CaptureSetup& operator=(const CaptureSetup&) = delete;

private:
    // A canvas the capture redirects: a live screen-space camera viewer, never the menu's own, so the
    // thumbnail shows the game under the menu.
    static engine::Canvas* CameraCanvas(UIViewer* viewer) {
        if (!viewer || viewer->renderMode != 1 || viewer->owner().layer() == GameSettingManager::kRenderLayer)
            return nullptr;
        return viewer->canvas();
    }
    static engine::Canvas* MenuCanvas(UIViewer* viewer) {
        if (!viewer || viewer->owner().layer() != GameSettingManager::kRenderLayer) return nullptr;
        return viewer->canvas();
    }
    static engine::Canvas* ChatCanvas() {
        if (!ChatManager::HasInstance()) return nullptr;
        UIViewer* viewer = ChatManager::Instance().uiviewerBase.Get();
        return viewer ? viewer->canvas() : nullptr;
    }
    static engine::Canvas* StageCanvas() {
        if (!ChatManager::HasInstance()) return nullptr;
        UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get();
        UIViewer* viewer = stage ? stage->uiViewer() : nullptr;
        return viewer ? viewer->canvas() : nullptr;
    }
    // Switches both the owning object and the camera component, and skips a camera the rig does
    // not have.
    void SetCamerasOn(bool on) {
        for (engine::Camera* camera : {m_cameras.captureCamBG.Get(), m_cameras.captureCamUI.Get()}) {
            if (!camera) continue;
            camera->owner().SetActive(on);
            camera->enabled(on);
        }
    }

    GameSettingManager& m_settings;
    CameraManager& m_cameras;
    std::vector<engine::Ref<engine::Canvas>> m_hidden;
};

} // namespace

std::shared_ptr<engine::RenderTexture> GameSettingManager::CaptureScreen(engine::Vec2 size) {
    // Only a size with both sides zero means the thumbnail; (192, 0) goes on to Create as it is.
    if (size.x == 0 && size.y == 0) size = kThumbnail;
    if (!CameraManager::HasInstance()) {
        engine::Log::Warning("GameSettingManager: no camera rig; no capture");
        return nullptr;
    }
    CameraManager& cameras = CameraManager::Instance();
    // Lives until the function returns, so the failed target below restores the canvases just as a
    // finished capture does.
    CaptureSetup setup(*this, cameras);
    std::shared_ptr<engine::RenderTexture> target =
        engine::RenderTexture::Create(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!target) {
        engine::Log::Warning("GameSettingManager: cannot make a capture target of " + std::to_string(size.x) + "x" +
                             std::to_string(size.y));
        return nullptr;
    }
    // Both cameras draw into the same target, the stage's first, so the UI camera's picture is
    // drawn after it.
    for (engine::Camera* camera : {cameras.captureCamBG.Get(), cameras.captureCamUI.Get()}) {
        if (!camera) continue;
        camera->targetTexture(target);
        engine::Renderer::RenderCamera(*camera);
    }
    // The setup's destructor detaches the cameras after this, and the caller's pointer keeps the
    // texture alive.
    return target;
}

} // namespace game
