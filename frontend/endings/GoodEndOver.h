#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The good ending's credits, run by the win screen when it is first enabled: the ending music, the title
// fading in, a staff roll that scrolls over `alltime`, and a slideshow of `cgs` that each fade in from
// black, drift 350 units to the left and fade out; after the last picture the screen goes to black and
// back and shows its closing panel.
// - Starts at normal speed: the engine's and the tweens' time scales are set to 1 first, whatever skip or
//   a paused clock left them at.
// - The slideshow waits 0.2 s, then shows picture 0 at once and each next one `cgtime` later; with n
//   pictures Close begins 0.2 s + n × cgtime after the start (0.2 s with none), whatever `alltime` is.
// - Close stops the music, hides the last picture and fades `blackMask` in over 1.5 s, shows `back`'s
//   object and fades the mask out over 1.5 s. The closing panel's control goes back to the title through
//   the over-mask's choice 0.
class GoodEndOver : public engine::Behaviour {
public:
    static constexpr int kMusic = 21;
    static constexpr float kFirstWait = 0.2f;
    static constexpr float kTitleDelay = 0.5f;
    static constexpr float kTitleFade = 1.0f;
    static constexpr float kStaffDelay = 2.0f;
    static constexpr float kCloseFade = 1.5f;
    static constexpr float kDriftX = -350.0f;
    static constexpr engine::Vec3 kStaffEnd{462, 4165, -316}; // where the staff roll ends, anchored

    std::vector<engine::Ref<engine::RectTransform>> cgs;
    float cgtime = 5.0f;
    float cgFadeTime = 0.5f;
    engine::Ref<engine::Image> cgMask;
    engine::Ref<engine::Graphic> title; // a picture or a text
    engine::Ref<engine::RectTransform> staffRoot;
    float alltime = 30.0f;
    engine::Ref<engine::Image> blackMask;
    engine::Ref<engine::CanvasGroup> back;
    int id = -1;
    float t = 0.0f;
    bool state = false;
    engine::Ref<engine::SceneObject> lastCG;

    void Close();
    bool started() const { return m_started; }

    void ReadFields(const engine::TemplateFields& fields) override;
    void Awake() override;
    void OnEnable() override;

private:
    void Begin();
    engine::Routine IE_Slideshow();
    void ShowPicture(int index);

    bool m_started = false;
};

} // namespace game
