/*
 * Runs the in-game menu, its settings page and the ways out to saving, loading, the title and
 * quitting. ReadFields binds the template's objects, then OnTemplateReady wires the rows and
 * registers the button methods, and OpenUIBase shows the stored values. Values live in
 * GameSettingManager: the row handlers write there at once, and the config is saved on leaving the
 * page. Menu and page swap in a chain, BTN_OpenSetting sliding the menu away and then ShowPage
 * bringing the page in, while the Esc entries are exchanged to match what is on display.
 */
#include "frontend/settings/UIGameSetting.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/app/Application.h"
#include "engine/input/Cursor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/input/ButtonsManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIImageGroup.h"
#include "frontend/settings/ButtonsManagerGameSetting.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/SettingRows.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr const char* kBackTitleText =
    "<color=#FFEC83>是否返回主界面？</color>\n\n<size=35>\n<i>未保存的进度内容将会<color="
    "#F83737>消失</color>.</i></size>";
constexpr const char* kQuitText = "<color=#FFEC83>是否退出游戏？</color>\n\n<size=35>\n<i>未保存的进度内容将会<color="
                                  "#F83737>消失</color>.</i></size>";
// Anchored positions for the swap: the menu slides to z −1000, and the page starts at z 400 and
// slides to 0.
constexpr engine::Vec3 kMenuAway{0, 0, -1000};
constexpr engine::Vec3 kPageStart{0, 0, 400};

GameSettingManager& Settings() {
    return GameSettingManager::Instance();
}

void MenuSound() {
    CallManager::Instance().PlayMenuSFX(UIGameSetting::kMenuSound);
}

// An unset or vanished object is passed over, so callers need no check of their own.
void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

} // namespace

engine::RectTransform* UIGameSetting::gameMenuRect() const {
    engine::SceneObject* menu = gameMenu.Get();
    return menu ? menu->rectTransform() : nullptr;
}

engine::RectTransform* UIGameSetting::gameSettingRect() const {
    engine::SceneObject* page = gameSetting.Get();
    return page ? page->rectTransform() : nullptr;
}

void UIGameSetting::OpenUIBase() {
    UIBase::OpenUIBase();
    ShowValues();
}

void UIGameSetting::CloseUIBase() {
    // A hidden system cursor means the virtual pointer may be in use, so closing takes that
    // pointer away and brings the system one back.
    if (!engine::Cursor::visible()) {
        if (engine::Image* pointer = virMouse.Get()) pointer->owner().SetActive(false);
        engine::Cursor::visible(true);
    }
    UIBase::CloseUIBase();
}

// Brings each row in line with the stored settings. The toggle rows are set silently, while a
// slider may run its handler, which writes the same value back.
void UIGameSetting::ShowValues() {
    const GameSettingManager& settings = Settings();
    // The exact comparisons below hold because Toggle_SetResolution passes these same three
    // literals. A factor added there needs a branch here too.
    const float v = settings.resolution();
    // Only the three offered factors have a row entry; any other stored factor leaves the row alone.
    if (v == 1.0f)
        SettingRows::ShowChoice(imageGroupResolution.Get(), viewResolution, 2);
    else if (v == 0.8f)
        SettingRows::ShowChoice(imageGroupResolution.Get(), viewResolution, 1);
    else if (v == 0.5f)
        SettingRows::ShowChoice(imageGroupResolution.Get(), viewResolution, 0);
    SettingRows::ShowOnOff(imageGroupFullScreen.Get(), viewFullScreen, settings.fullScreen());
    SettingRows::ShowOnOff(imageGroupSecondContent.Get(), viewSecoundContent, settings.secoundContent());
    SettingRows::ShowOnOff(imageGroupTextSFX.Get(), viewTextSFX, settings.textSFX());
    const std::pair<engine::Slider*, float> sliders[] = {{viewTextSpeed.Get(), settings.textSpeed()},
                                                         {viewSFXVolume.Get(), settings.sfxVolume()},
                                                         {viewBFMVolume.Get(), settings.bgmVolume()}};
    for (const auto& [slider, value] : sliders) {
        if (!slider) continue;
        slider->value(value); // a changed value runs its handler, which sets it again and turns the knob
        // Called here as well because a value that did not change runs no handler, and the handle
        // would keep its old angle.
        SettingRows::TurnKnob(*slider);
    }
}

void UIGameSetting::SetBTNState(bool state) {
    for (const engine::Ref<UIButtonChoose>& ref : btns)
        if (UIButtonChoose* button = ref.Get()) button->canUse = state;
}

void UIGameSetting::BTN_OpenSave() {
    OpenSaveLoad(SaveLoadType::save);
}

void UIGameSetting::BTN_OpenLoad() {
    OpenSaveLoad(SaveLoadType::load);
}

void UIGameSetting::OpenSaveLoad(SaveLoadType type) {
    InputCenter& input = InputCenter::Instance();
    // The entry from an earlier opening is taken out before the new one goes in. Esc on the panel
    // then leads back through OpenModule.
    input.DelectEscEvent("SaveLoad");
    input.RegisterEscEvent("SaveLoad", [] { GameSettingManager::Instance().OpenModule(); });
    if (UISaveLoad* panel = saveload.Get()) panel->OpenUIBase(type);
    MenuSound();
}

void UIGameSetting::BTN_BackTitle() {
    MenuSound();
    GameSettingManager& settings = Settings();
    // With the manager's state unset the click still sounds but does nothing more; the other menu
    // buttons test the same flag.
    if (!settings.state) return;
    UIGameSettingDialog* dialog = settings.uiSettingDialog.Get();
    if (!dialog) return;
    // Cleared before the dialog shows, and only after the dialog is known to exist, since the
    // dialog's second callback is what sets it back to true. The first callback leaves it false
    // and goes on to GameOver.
    GameManager::Instance().isGameEngineStart = false;
    dialog->Set(
        kBackTitleText, UIGameSettingDialog::SettingDialogType::Null,
        [] {
            GameSettingManager::Instance().CloseModule();
            if (EngineManager* engine = EngineManager::Instance.Get())
                if (engine::SceneObject* loading = engine->Loading.Get()) loading->SetActive(true);
            GameManager::Instance().GameOver(1);
        },
        [] { GameManager::Instance().isGameEngineStart = true; }, true);
}

void UIGameSetting::BTN_QuiteGame() {
    MenuSound();
    GameSettingManager& settings = Settings();
    if (!settings.state) return;
    // No second callback is needed, because nothing was changed before asking.
    if (UIGameSettingDialog* dialog = settings.uiSettingDialog.Get())
        dialog->Set(
            kQuitText, UIGameSettingDialog::SettingDialogType::Null, [] { engine::Application::Quit(); }, nullptr,
            true);
}

void UIGameSetting::BTN_OpenSetting() {
    ButtonsManager::Close();
    // The menu's Esc entry goes now and the page's arrives in ShowPage, so neither is registered
    // while the menu slides out. BTN_QuiteSetting puts the menu's entry back.
    InputCenter::Instance().DelectEscEvent("GameSettingMenu");
    MenuSound();
    GameSettingManager& settings = Settings();
    if (!settings.state) return;
    if (UIViewer* viewer = settings.uiviewerBase.Get())
        if (engine::Canvas* canvas = viewer->canvas()) canvas->renderMode(engine::RenderMode::WorldSpace);
    if (engine::Image* dim = mask.Get()) engine::Tweens::Fade(*dim, 1.0f, kMaskFade);
    if (engine::ParticleSystem* effect = particle.Get()) effect->Clear();
    // The page appears only once the menu has finished sliding. The callback holds a Ref and not a
    // bare pointer, so if this object is gone by then nothing happens. Without a menu rect there
    // is nothing to wait for and ShowPage runs at once.
    if (engine::RectTransform* menu = gameMenuRect())
        engine::Tweens::AnchorPos3D(*menu, kMenuAway, kPageSwap)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([ref = engine::Ref<UIGameSetting>(this)] {
                if (UIGameSetting* self = ref.Get()) self->ShowPage();
            });
    else
        ShowPage();
    if (engine::Text* preview = textSpeedShow.Get()) preview->text("");
}

// Second half of the swap. The page is activated first and placed at its start before the slide to
// 0 begins. A page without a rect skips the movement, the animation and the particles, but the Esc
// entry is registered all the same, so there is still a way back.
void UIGameSetting::ShowPage() {
    SetActive(gameSetting, true);
    SetActive(gameMenu, false);
    if (engine::RectTransform* page = gameSettingRect()) {
        page->anchoredPosition3D(kPageStart);
        if (engine::Animator* animator = anim.Get()) animator->Play("GameSettingShowAnim");
        if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
        engine::Tweens::AnchorPos3D(*page, {0, 0, 0}, kPageSwap).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    InputCenter::Instance().RegisterEscEvent("Setting", [ref = engine::Ref<UIGameSetting>(this)] {
        if (UIGameSetting* self = ref.Get()) self->BTN_QuiteSetting();
    });
}

void UIGameSetting::ShowMenuPanel() {
    SetActive(gameMenu, true);
    SetActive(gameSetting, false);
}

void UIGameSetting::BTN_QuiteMenu() {
    if (Settings().state) Settings().CloseModule();
}

// Reached from the page's button, the pad's cancel and Esc. It swaps the Esc entries back, returns
// to the menu through OpenModule and then saves the config, so changes made on the page are
// written once on leaving and not at every slider step.
void UIGameSetting::BTN_QuiteSetting() {
    GameSettingManager& settings = Settings();
    if (!settings.state) return;
    InputCenter::Instance().DelectEscEvent("Setting");
    InputCenter::Instance().RegisterEscEvent("GameSettingMenu", [] { GameSettingManager::Instance().CloseModule(); });
    settings.OpenModule();
    settings.SaveConfig();
    engine::Cursor::visible(true);
    if (engine::Image* pointer = virMouse.Get()) pointer->owner().SetActive(false);
}

// Like the two volume handlers below, stores the value first and then turns the handle. ShowValues
// can lead here too, with a value that is already stored.
void UIGameSetting::Slider_TextPlaySpeed(engine::Slider& slider) {
    Settings().textSpeed(slider.value());
    SettingRows::TurnKnob(slider);
}

void UIGameSetting::Slider_SFXVolume(engine::Slider& slider) {
    Settings().sfxVolume(slider.value());
    SettingRows::TurnKnob(slider);
}

void UIGameSetting::Slider_BGMVolume(engine::Slider& slider) {
    Settings().bgmVolume(slider.value());
    SettingRows::TurnKnob(slider);
}

void UIGameSetting::Toggle_SetResolution(int level) {
    if (UIImageGroup* images = imageGroupResolution.Get()) images->Select(level - 1);
    // Levels count from 1 and entries from 0: level 2 highlights entry 1 and sets 0.8. The order
    // must match the indices in ShowValues.
    constexpr float kFactors[] = {0.5f, 0.8f, 1.0f};
    if (level < 1 || level > 3) return;
    Settings().resolution(kFactors[level - 1]);
}

void UIGameSetting::Toggle_SetFullScreen(bool state) {
    // Picking the value already in force stops here, so nothing is set again and the check does
    // not refill. The two on/off handlers below do the same.
    if (Settings().fullScreen() == state) return;
    Settings().fullScreen(state);
    SettingRows::PickOnOff(imageGroupFullScreen.Get(), viewFullScreen, state);
}

void UIGameSetting::Toggle_OpenSecoundContent(bool state) {
    if (Settings().secoundContent() == state) return;
    Settings().secoundContent(state);
    SettingRows::PickOnOff(imageGroupSecondContent.Get(), viewSecoundContent, state);
}

void UIGameSetting::Toggle_OpenTextSFX(bool state) {
    if (Settings().textSFX() == state) return;
    Settings().textSFX(state);
    SettingRows::PickOnOff(imageGroupTextSFX.Get(), viewTextSFX, state);
}

// Entry 0 is the view for on and entry 1 the view for off, so one shows while the other hides. The
// size checks allow a shorter list.
void UIGameSetting::ShowSecoundContent(bool on) {
    if (secoundContentSwitchView.size() > 0) SetActive(secoundContentSwitchView[0], on);
    if (secoundContentSwitchView.size() > 1) SetActive(secoundContentSwitchView[1], !on);
}

// Needs the fields from ReadFields, as rows still unbound would be left unwired. It must run once
// per object: handlers are added with +=, so a second run would make each pick act twice. The
// handlers keep this object's address, so it has to outlive their use.
void UIGameSetting::OnTemplateReady() {
    SettingRows::WireRows(*this);
    // The page's pad cancel leaves the page, as its back button does.
    if (engine::SceneObject* page = gameSetting.Get())
        if (auto* navigator = page->GetComponent<ButtonsManagerGameSetting>())
            navigator->cancleEvent += [this] { BTN_QuiteSetting(); };
    const std::pair<const char*, void (UIGameSetting::*)()> methods[] = {
        {"BTN_OpenSave", &UIGameSetting::BTN_OpenSave},        {"BTN_OpenLoad", &UIGameSetting::BTN_OpenLoad},
        {"BTN_BackTitle", &UIGameSetting::BTN_BackTitle},      {"BTN_QuiteGame", &UIGameSetting::BTN_QuiteGame},
        {"BTN_OpenSetting", &UIGameSetting::BTN_OpenSetting},  {"BTN_QuiteMenu", &UIGameSetting::BTN_QuiteMenu},
        {"BTN_QuiteSetting", &UIGameSetting::BTN_QuiteSetting}};
    // The strings are the lookup keys and do not follow the C++ names: renaming a method leaves
    // its key as it was.
    for (const auto& [name, method] : methods)
        RegisterMethod(name, [this, method] { (this->*method)(); });
}

// Each string must match the template's field name exactly, odd spellings such as viewBFMVolume
// included. The methods above test each reference before use, so a field left empty disables its
// part and not the whole panel.
void UIGameSetting::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("mask", mask);
    f.Bind("gameMenu", gameMenu);
    f.Bind("gameSetting", gameSetting);
    f.Bind("saveload", saveload);
    f.BindList("btns", btns);
    f.Bind("anim", anim);
    f.Bind("particle", particle);
    f.Bind("imageGroupResolution", imageGroupResolution);
    f.Bind("imageGroupFullScreen", imageGroupFullScreen);
    f.Bind("imageGroupSecondContent", imageGroupSecondContent);
    f.Bind("imageGroupTextSFX", imageGroupTextSFX);
    f.BindList("viewResolution", viewResolution);
    f.BindList("viewFullScreen", viewFullScreen);
    f.BindList("viewSecoundContent", viewSecoundContent);
    f.BindList("viewTextSFX", viewTextSFX);
    f.Bind("viewTextSpeed", viewTextSpeed);
    f.Bind("viewSFXVolume", viewSFXVolume);
    f.Bind("viewBFMVolume", viewBFMVolume);
    f.BindList("secoundContentSwitchView", secoundContentSwitchView);
    f.Bind("textSpeedShow", textSpeedShow);
    f.Bind("virMouse", virMouse);
    f.Bind("teach", teach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
}

} // namespace game
