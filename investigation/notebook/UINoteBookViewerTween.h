#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class Tween;
} // namespace engine

namespace game {

class UIButtonChoose;

// Slides the question page and the clue list together between the notebook's three views: question
// view 0, posting view 1, clue view 2 (count).
// - ShowPage puts both panels at a view at once; ChangePage slides them by a step over kSlideSeconds.
//   A slide started while another runs replaces it: the later one always ends where it was sent.
// - Every view change tells the module (viewPage), sets which arrow can be used, rebuilds the
//   controller's focus list and shows the matching pad hints.
// - A one-finger swipe longer than kSwipeDistance jumps between the two outer views; the posting view
//   ignores swipes, and so does the first second after the panels were enabled. A touch that a second
//   finger joined is no swipe.
class UINoteBookViewerTween : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kSwipeDistance = 200.0f;
    static constexpr float kTouchGateSeconds = 1.0f;
    static constexpr int kSlideSound = 1007;

    engine::Ref<UIButtonChoose> left;
    engine::Ref<UIButtonChoose> right;
    engine::Ref<engine::RectTransform> questionRoot;
    engine::Ref<engine::RectTransform> clueRoot;
    std::array<engine::Vec2, 3> targetPoss{engine::Vec2{609, 0}, engine::Vec2{0, 0}, engine::Vec2{-1066, 0}};
    int count = 1;
    bool isReady = false;
    bool touchState = false;
    engine::Vec2 touchPos1{};
    engine::Vec2 touchPos2{};

    void Init();
    void ShowPage(int page);
    void ChangePage(int changDir);
    void HidePageBtn();
    // The arrows' template actions: one step left or right.
    void PageLeft() { ChangePage(-1); }
    void PageRight() { ChangePage(1); }

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine IE_SetTouchState();
    void AfterViewChange();
    void KillSlides();

    static constexpr int64_t kNoFinger = -1;

    engine::RoutineHandle m_touchGate;
    int64_t m_swipeFinger = kNoFinger; // the finger whose swipe is being watched
    engine::Ref<engine::Tween> m_questionSlide;
    engine::Ref<engine::Tween> m_clueSlide;
};

} // namespace game
