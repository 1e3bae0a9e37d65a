#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIImageGroup.h"
#include "framework/ui/UIViewer.h"
#include "frontend/save/UISaveLoad.h"

namespace game {

// The in-game menu: a dim mask, the menu panel (保存, 读取, 设置, 返回标题, 退出游戏, 关闭) and the
// settings page with the seven settings.
// - OpenUIBase shows every control at the current values; a resolution that is none of 0.5, 0.8 and 1
//   leaves the resolution row as it is.
// - The buttons call the BTN_ methods by name (template "clickEvent"); toggles and sliders are wired
//   by their place in the rows: viewResolution[i] passes level i + 1, [0] of an on/off row is on.
// - Every handler but save and load does nothing while the menu slides in (the module's `state`).
// - Picking the on/off toggle that is already chosen changes nothing and plays no fill.
class UIGameSetting : public UIBase {
public:
    static constexpr int kMenuSound = 1012;
    static constexpr float kMaskFade = 0.8f;
    static constexpr float kPageSwap = 0.3f;

    engine::Ref<engine::Image> mask;
    engine::Ref<engine::SceneObject> gameMenu;
    engine::Ref<engine::SceneObject> gameSetting;
    engine::Ref<UISaveLoad> saveload;
    std::vector<engine::Ref<UIButtonChoose>> btns;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> particle;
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
    std::vector<engine::Ref<engine::SceneObject>> secoundContentSwitchView;
    engine::Ref<engine::Text> textSpeedShow;
    engine::Ref<engine::Image> virMouse;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;

    void OpenUIBase() override;
    void CloseUIBase() override;

    void SetBTNState(bool state);
    void BTN_OpenSave();
    void BTN_OpenLoad();
    void BTN_BackTitle();
    void BTN_QuiteGame();
    void BTN_OpenSetting();
    void BTN_QuiteMenu();
    void BTN_QuiteSetting();
    void Slider_TextPlaySpeed(engine::Slider& slider);
    void Slider_SFXVolume(engine::Slider& slider);
    void Slider_BGMVolume(engine::Slider& slider);
    void Toggle_SetResolution(int level);
    void Toggle_SetFullScreen(bool state);
    void Toggle_OpenSecoundContent(bool state);
    void Toggle_OpenTextSFX(bool state);

    // The menu panel shown and the page hidden (each opening of the menu).
    void ShowMenuPanel();
    // [0] shown while the second-content mode is on, [1] while it is off.
    void ShowSecoundContent(bool on);
    engine::RectTransform* gameMenuRect() const;
    engine::RectTransform* gameSettingRect() const;

    void ReadFields(const engine::TemplateFields& f) override;
    void OnTemplateReady() override;

private:
    void OpenSaveLoad(SaveLoadType type);
    void ShowValues();
    void ShowPage();
};

} // namespace game
