/*
 * Keeps working copies of the settings for the title lobby and moves them between the store, the
 * rows of the panel and the engine. Init loads the stored values, applies the resolution, and then
 * sets the rows and the volumes. After that each toggle or slider handler changes its own copy,
 * and these changes are written only when BTN_Close calls SetConfig.
 */
#include "frontend/settings/UIGameSettingLobby.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/scene/SceneObject.h"
#include "framework/sound/SoundManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/settings/ButtonsManagerGameSetting.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/SettingRows.h"

namespace game {

// Sets the factor and the frame rate but not the screen size; ApplyResolution has to follow for
// the new factor to be seen.
void UIGameSettingLobby::_resolution(float value) {
    m_resolution = value;
    engine::Application::SetTargetFrameRate(value == 1.0f ? 60 : 45);
}

// Scales from the size kept in ScreenOriResolution, not from the current one, so repeated picks do
// not multiply up. Fractions are cut off: 1366 × 768 at 0.8 is 1092.8 × 614.4 and becomes 1092 ×
// 614.
void UIGameSettingLobby::ApplyResolution() {
    engine::Vec2 ori = StartLobby::ScreenOriResolution;
    // If either side of the kept size is zero or negative, the application's screen size is the
    // base instead.
    if (ori.x <= 0 || ori.y <= 0) ori = engine::Application::screenSize();
    // NOTE: the stored full-screen choice goes with the size, so a windowed player stays windowed.
    engine::Screen::SetResolution(static_cast<int>(std::floor(ori.x * m_resolution)),
                                  static_cast<int>(std::floor(ori.y * m_resolution)), fullScreen);
}

void UIGameSettingLobby::Init() {
    owner().SetActive(false);
    LoadConfig();
    ShowValues();
    // LoadConfig only stores the volumes, so they are handed to the sound manager here.
    SoundManager::Instance().SetAllSFXVolume(_sfxVolume);
    SoundManager::Instance().SetAllBGMVolume(_bgmVolume);
}

void UIGameSettingLobby::LoadConfig() {
    const StoredSettings stored = StoredSettings::Read();
    // Read before ApplyResolution, which passes fullScreen along with the size; in the other order
    // the member's default of true would be used.
    fullScreen = stored.fullScreen;
    _resolution(stored.resolution);
    ApplyResolution();
    _textSpeed = stored.textSpeed;
    _sfxVolume = stored.sfxVolume;
    _bgmVolume = stored.bgmVolume;
    _textSFX = stored.textSFX;
    secoundContent = stored.secoundContent;
}

void UIGameSettingLobby::SetConfig() {
    // The values are matched by position, so they must stay in the member order of StoredSettings.
    // Swapping two neighbours of the same type, such as the two volumes, would still compile.
    StoredSettings{m_resolution, fullScreen, _textSpeed, _sfxVolume, _bgmVolume, _textSFX, secoundContent}.Write();
}

// Brings the rows in line with the copies. The factors are compared exactly, which fits picks made
// here because Toggle_SetResolution uses the same literals.
void UIGameSettingLobby::ShowValues() {
    // Only the three offered factors have a row entry; any other stored factor leaves the row alone.
    if (m_resolution == 1.0f)
        SettingRows::ShowChoice(imageGroupResolution.Get(), viewResolution, 2);
    else if (m_resolution == 0.8f)
        SettingRows::ShowChoice(imageGroupResolution.Get(), viewResolution, 1);
    else if (m_resolution == 0.5f)
        SettingRows::ShowChoice(imageGroupResolution.Get(), viewResolution, 0);
    SettingRows::ShowOnOff(imageGroupFullScreen.Get(), viewFullScreen, fullScreen);
    SettingRows::ShowOnOff(imageGroupSecondContent.Get(), viewSecoundContent, secoundContent);
    SettingRows::ShowOnOff(imageGroupTextSFX.Get(), viewTextSFX, _textSFX);
    // The copies are set before the sliders move, so the handlers' writes are the same values again.
    const std::pair<engine::Slider*, float> sliders[] = {
        {viewTextSpeed.Get(), _textSpeed}, {viewSFXVolume.Get(), _sfxVolume}, {viewBFMVolume.Get(), _bgmVolume}};
    for (const auto& [slider, value] : sliders) {
        if (!slider) continue;
        slider->value(value);
        SettingRows::TurnKnob(*slider);
    }
}

// Nothing is read again here: the panel shows the rows as Init and the handlers left them.
void UIGameSettingLobby::BTN_Open() {
    owner().SetActive(true);
}

void UIGameSettingLobby::BTN_Close() {
    SetConfig();
    owner().SetActive(false);
    if (StartLobby* lobby = StartLobby::Instance.Get()) lobby->BTN_OpenLobby();
    // If the cursor was hidden, it is shown again and the virMouse object goes away in its place.
    // A cursor that is already visible leaves virMouse untouched.
    if (!engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (engine::Image* pointer = virMouse.Get()) pointer->owner().SetActive(false);
    }
}

void UIGameSettingLobby::Slider_TextPlaySpeed(engine::Slider& slider) {
    SettingRows::TurnKnob(slider);
    _textSpeed = slider.value();
}

// The value goes to the settings manager and to the copy, but SetConfig writes only the copy.
// Slider_BGMVolume works the same way.
void UIGameSettingLobby::Slider_SFXVolume(engine::Slider& slider) {
    SettingRows::TurnKnob(slider);
    GameSettingManager::Instance().sfxVolume(slider.value());
    _sfxVolume = slider.value();
}

void UIGameSettingLobby::Slider_BGMVolume(engine::Slider& slider) {
    SettingRows::TurnKnob(slider);
    GameSettingManager::Instance().bgmVolume(slider.value());
    _bgmVolume = slider.value();
}

// Levels count from 1 while the images and kFactors count from 0: level 2 selects image 1 and
// factor 0.8. Picking the current level again is not filtered out and applies the size once more.
void UIGameSettingLobby::Toggle_SetResolution(int level) {
    if (UIImageGroup* images = imageGroupResolution.Get()) images->Select(level - 1);
    constexpr float kFactors[] = {0.5f, 0.8f, 1.0f};
    // Keeps the index into kFactors within 0 to 2; for other levels the factor and the screen size
    // stay as they are.
    if (level < 1 || level > 3) return;
    _resolution(kFactors[level - 1]);
    ApplyResolution();
}

void UIGameSettingLobby::Toggle_SetFullScreen(bool state) {
    if (fullScreen == state) return;
    fullScreen = state;
    SettingRows::PickOnOff(imageGroupFullScreen.Get(), viewFullScreen, state);
}

void UIGameSettingLobby::Toggle_OpenSecoundContent(bool state) {
    if (secoundContent == state) return;
    secoundContent = state;
    SettingRows::PickOnOff(imageGroupSecondContent.Get(), viewSecoundContent, state);
}

void UIGameSettingLobby::Toggle_OpenTextSFX(bool state) {
    if (_textSFX == state) return;
    _textSFX = state;
    SettingRows::PickOnOff(imageGroupTextSFX.Get(), viewTextSFX, state);
}

void UIGameSettingLobby::OnTemplateReady() {
    SettingRows::WireRows(*this);
    // The panel's pad cancel closes it, as its close control does.
    if (auto* navigator = owner().GetComponent<ButtonsManagerGameSettingLobby>())
        navigator->cancleEvent += [this] { BTN_Close(); };
    // These strings are the names the methods are called by, so they do not follow a renamed
    // method by themselves.
    RegisterMethod("BTN_Open", [this] { BTN_Open(); });
    RegisterMethod("BTN_Close", [this] { BTN_Close(); });
}

// The strings are the keys of the template's fields. Spellings such as viewSecoundContent and
// viewBFMVolume have to match that data, whatever the members are called.
void UIGameSettingLobby::ReadFields(const engine::TemplateFields& f) {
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
    f.Bind("virMouse", virMouse);
    f.Bind("teach", teach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
}

} // namespace game
