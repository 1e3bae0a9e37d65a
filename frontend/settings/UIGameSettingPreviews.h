#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class AudioSource;
class SceneObject;
class Slider;
class Text;
class Tween;
} // namespace engine

namespace game {

// The settings page's sound preview: pressing the volume slider plays a sample at the effect volume
// being chosen. It stops when any pointer is released and when the page hides; a press while it plays
// does not restart it.
class UIGameSettingShowSFXVolume : public engine::Behaviour,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
public:
    engine::Ref<engine::AudioSource> audiosource;
    engine::Ref<engine::SceneObject> gameSetting;
    bool state = false;

    void StartShow();
    void Stop();

    void OnPointerDown(engine::PointerEventData& eventData) override; // pointer 0 only
    void OnPointerUp(engine::PointerEventData& eventData) override;   // any pointer
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnDisable() override { Stop(); }

private:
    void StopSample();
    engine::Routine IE_ShowVolume();
    engine::RoutineHandle m_routine;
};

// The settings page's text-speed preview: a sample line typed over and over, at the speed the slider
// shows, while the page is shown. A press on the slider starts it when it is not running; hiding the
// page stops it and empties the line.
class UIGameSettingShowTextTween : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr const char* kSample = "【文字播放速度演示……】";
    static constexpr float kTypeSeconds = 1.0f;

    engine::Ref<engine::SceneObject> gameSetting;
    engine::Ref<engine::Text> textSpeedShow;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Tween> tween;
    bool state = false;

    void StartTween();
    void KillTween();

    void OnPointerDown(engine::PointerEventData& eventData) override; // pointer 0 only
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnEnable() override { StartTween(); }
    void OnDisable() override { KillTween(); }

private:
    engine::Routine IE_ShowTextSpeed();
    engine::RoutineHandle m_routine;
};

} // namespace game
