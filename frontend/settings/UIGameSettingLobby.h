#pragma once
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIImageGroup.h"

namespace game {

// The title lobby's settings panel: the seven settings in the rows of the in-game page, on copies of
// its own, since no settings module runs in the lobby.
// - Init hides the panel, reads the seven keys (each with its default, as the in-game module reads
//   them), shows them and applies what the lobby can show: the resolution with its frame rate (60 at
//   1, else 45) and both volumes. Text speed, typing sound and the second-content mode are only kept.
// - BTN_Close writes all seven keys and flushes the store, hides the panel and shows the lobby menu.
// - Picking the on/off toggle already chosen changes nothing; the rows are wired by their place, as on
//   the in-game page (viewResolution[i] is level i + 1, [0] of an on/off row is on).
class UIGameSettingLobby : public engine::Behaviour {
public:
    engine::Ref<UIImageGroup> imageGroupResolution;
    engine::Ref<UIImageGroup> imageGroupFullScreen;
    engine::Ref<UIImageGroup> imageGroupSecondContent;
    engine::Ref<UIImageGroup> imageGroupTextSFX;
    std::vector<engine::Ref<engine::Toggle>> viewResolution;
    std::vector<engine::Ref<engine::Toggle>> viewFullScreen;
    std::vector<engine::Ref<engine::Toggle>> viewSecoundContent;
    std::vector<engine::Ref<engine::Toggle>> viewTextSFX;
    engine::Ref<engine::Slider> viewTextSpeed;
    engine::Ref<engine::Slider> viewSFXVolume;
    engine::Ref<engine::Slider> viewBFMVolume;
    engine::Ref<engine::Image> virMouse;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;

    float _textSpeed = 1.0f;
    float _sfxVolume = 1.0f;
    float _bgmVolume = 1.0f;
    bool fullScreen = true;
    bool _textSFX = true;
    bool secoundContent = false;

    float _resolution() const { return m_resolution; }
    void _resolution(float value); // also the frame rate: 60 at exactly 1, else 45
    bool _fullScreen() const { return fullScreen; }
    void _fullScreen(bool value) { fullScreen = value; }

    void Init();
    void LoadConfig();
    void SetConfig();
    void BTN_Open();
    void BTN_Close();
    void Slider_TextPlaySpeed(engine::Slider& slider);
    void Slider_SFXVolume(engine::Slider& slider);
    void Slider_BGMVolume(engine::Slider& slider);
    void Toggle_SetResolution(int level);
    void Toggle_SetFullScreen(bool state);
    void Toggle_OpenSecoundContent(bool state);
    void Toggle_OpenTextSFX(bool state);

    void ReadFields(const engine::TemplateFields& f) override;
    void OnTemplateReady() override;

private:
    void ShowValues();
    void ApplyResolution();

    float m_resolution = 1.0f;
};

} // namespace game
