/*
 * Runs two previews for the settings page, each guarded by a state flag and kept current by a
 * routine that copies a live value once a frame: the effect volume to an audio source, or the
 * slider's value to the time scale of a typing tween. Both start only while the page is active in
 * the hierarchy, and both end when their object is disabled. The flag must be true before the
 * routine starts, because the routine loops on it.
 */
#include "frontend/settings/UIGameSettingPreviews.h"

#include "engine/assets/TemplateFields.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::SceneObject>& page) {
    const engine::SceneObject* object = page.Get();
    return object && object->activeInHierarchy();
}

bool AnyMouseButtonUp() {
    for (int button = 0; button < 3; ++button)
        if (engine::Input::GetMouseButtonUp(button)) return true;
    return false;
}

} // namespace

void UIGameSettingShowSFXVolume::StartShow() {
    if (state || !Shown(gameSetting)) return;
    state = true;
    if (engine::AudioSource* source = audiosource.Get()) source->Play();
    m_routine = engine::Routines::Start(owner(), IE_ShowVolume());
}

// Ends the sample and the routine from outside the routine; IE_ShowVolume calls StopSample alone
// for its own ending.
void UIGameSettingShowSFXVolume::Stop() {
    StopSample();
    engine::Routines::Stop(m_routine);
    m_routine = {};
}

void UIGameSettingShowSFXVolume::StopSample() {
    state = false;
    if (engine::AudioSource* source = audiosource.Get()) source->Stop();
}

engine::Routine UIGameSettingShowSFXVolume::IE_ShowVolume() {
    while (state) {
        // Read again on each pass, so dragging the slider changes the volume of the sample already
        // playing.
        if (engine::AudioSource* source = audiosource.Get()) source->volume(GameSettingManager::Instance().sfxVolume());
        co_await engine::WaitFrames(1);
        // Asks the mouse directly, so a release that does not reach OnPointerUp ends the sample
        // too.
        if (AnyMouseButtonUp()) {
            // The routine ends by itself: stopping it from inside would destroy the frame that runs.
            StopSample();
            m_routine = {};
            co_return;
        }
    }
}

void UIGameSettingShowSFXVolume::OnPointerDown(engine::PointerEventData& eventData) {
    if (eventData.pointerId == 0) StartShow();
}

void UIGameSettingShowSFXVolume::OnPointerUp(engine::PointerEventData&) {
    Stop();
}

void UIGameSettingShowSFXVolume::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("audiosource", audiosource);
    f.Bind("gameSetting", gameSetting);
}

void UIGameSettingShowTextTween::StartTween() {
    if (state || !Shown(gameSetting)) return;
    engine::Text* text = textSpeedShow.Get();
    // Leaves before state is set, so a missing text does not block a later start.
    if (!text) return;
    state = true;
    text->owner().SetActive(true);
    text->text("");
    tween = engine::Ref<engine::Tween>(&engine::Tweens::TypeText(*text, kSample, kTypeSeconds)
                                            .SetEase(engine::Ease::Linear)
                                            .SetLoops(-1, engine::LoopType::Restart)
                                            .SetUpdate(true));
    m_routine = engine::Routines::Start(owner(), IE_ShowTextSpeed());
}

// Also runs when nothing was started; the text is then just emptied and hidden. Clearing state
// lets the next StartTween pass its guard.
void UIGameSettingShowTextTween::KillTween() {
    engine::Routines::Stop(m_routine);
    m_routine = {};
    if (engine::Tween* running = tween.Get()) running->Kill();
    tween.Reset();
    if (engine::Text* text = textSpeedShow.Get()) {
        text->text("");
        text->owner().SetActive(false);
    }
    state = false;
}

engine::Routine UIGameSettingShowTextTween::IE_ShowTextSpeed() {
    while (state) {
        const engine::Slider* speed = slider.Get();
        // At a slider value of 2 the one-second line takes half a second, at 0.5 two seconds.
        // Without a slider the tween keeps its speed.
        if (engine::Tween* running = tween.Get(); running && speed) running->SetTimeScale(speed->value());
        co_await engine::WaitFrames(1);
    }
}

void UIGameSettingShowTextTween::OnPointerDown(engine::PointerEventData& eventData) {
    if (eventData.pointerId == 0) StartTween();
}

void UIGameSettingShowTextTween::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("gameSetting", gameSetting);
    f.Bind("textSpeedShow", textSpeedShow);
    f.Bind("slider", slider);
}

} // namespace game
