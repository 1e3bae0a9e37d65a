#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "frontend/settings/UIGameSetting.h"
#include "frontend/settings/UIGameSettingDialog.h"

namespace engine {
class RenderTexture;
}

namespace game {

class UIViewer;

// The seven settings as the preference store keeps them; the in-game module and the lobby's panel both
// read and write them through here.
struct StoredSettings {
    float resolution = 1.0f;
    bool fullScreen = true;
    float textSpeed = 1.0f;
    float sfxVolume = 1.0f;
    float bgmVolume = 1.0f;
    bool textSFX = true;
    bool secoundContent = false;

    // Every key with its own default; a value that cannot be used is repaired (logged).
    static StoredSettings Read();
    // All seven keys in a fixed order, then a flush.
    void Write() const;
};

// GameSettingManager: the player's seven settings, their preference keys, and the in-game menu module
// (viewer "GameSetting", layer 190, on the render layer "UISetting").
// - Each setter applies its setting at once (screen size and frame rate, category volumes, the chat's
//   typing tween and typing sound, the second-content views) and then stores the value.
// - LoadGameSettingConfig reads every key with its default and repairs what cannot be used: a
//   resolution outside (0, 1], a text speed that is not a positive number, volumes outside 0..1 (logged).
// - SaveConfig writes all seven keys, in a fixed order, then flushes the store. Booleans are "True" or
//   "False" and read back as true only for exactly "True".
// - OpenModule pauses chat and sound and slides the menu in over 0.2 s; until the slide ends, `state` is
//   false and CloseModule does nothing. It is also how the menu comes back from its page.
// - The singleton lives for the whole run; Init runs again in every game scene, ShutDown forgets every
//   registered viewer.
class GameSettingManager : public ModuleManagerBase<GameSettingManager> {
public:
    static constexpr int kLayer = 190;
    static constexpr const char* kRenderLayer = "UISetting";
    static constexpr float kSlideIn = 0.2f;
    static constexpr int kTypingSound = 1002;
    static constexpr engine::Vec2 kThumbnail{192, 108};

    Ref<UIGameSetting> uiGameSetting;
    Ref<UIGameSettingDialog> uiSettingDialog;
    // Every viewer any module registered, by its first registered name (the refit and the capture walk it).
    engine::OrderedMap<std::string, engine::Ref<UIViewer>> allViewers;
    bool state = true; // the menu takes its buttons: false while it slides in

    float resolution() const { return m_resolution; }
    void resolution(float value);
    bool fullScreen() const { return m_fullScreen; }
    void fullScreen(bool value);
    float textSpeed() const { return m_textSpeed; }
    void textSpeed(float value);
    bool secoundContent() const { return m_secoundContent; }
    void secoundContent(bool value);
    float sfxVolume() const { return m_sfxVolume; }
    void sfxVolume(float value);
    float bgmVolume() const { return m_bgmVolume; }
    void bgmVolume(float value);
    bool textSFX() const { return m_textSFX; }
    void textSFX(bool value);

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void SwitchModule();
    // Forgets every registered viewer, then destroys the module's own.
    void ShutDown() override;

    void LoadGameSettingConfig();
    void SaveConfig();
    // The screen without the menu, drawn by the capture cameras into a new target of `size` ((0, 0):
    // the 192×108 thumbnail). Every canvas draws through the main camera again afterwards, also when
    // the capture fails (nullptr, logged).
    [[nodiscard]] std::shared_ptr<engine::RenderTexture> CaptureScreen(engine::Vec2 size);

    // Re-applies the stored resolution factor (the application came back from the background).
    void SetOriResolution();

private:
    float m_resolution = 0.0f;
    bool m_fullScreen = false;
    float m_textSpeed = 1.0f;
    bool m_secoundContent = false;
    float m_sfxVolume = 0.0f;
    float m_bgmVolume = 0.0f;
    bool m_textSFX = false;
};

} // namespace game
