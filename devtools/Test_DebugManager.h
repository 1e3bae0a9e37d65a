#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

class DebugRaycastTargetLine;

// The developer overlay (`--dev`): one object kept across scenes. Left Control held runs the game
// twenty times as fast; Q switches second content; F opens the chat stage screen; P writes
// ScreenShot.png, the main camera at 3840 × 2160, into the writable data folder; G outlines every
// pointer target (DebugRaycastTargetLine). Two orange labels
// on a canvas above every screen show the frame rate (over windows of fpsMeasuringDelta seconds) and
// the second-content state once switched. The labels change only when their text does, so a still
// frame stays an unchanged frame.
class Test_DebugManager : public engine::Behaviour {
public:
    static inline engine::Ref<Test_DebugManager> Instance; // the one overlay of the run

    bool lrtState = false;
    bool secondestate = false;
    std::string secondestateStr; // none until first switched
    float fpsMeasuringDelta = 2.0f;
    float timePassed = 0;
    int m_FrameCount = 0;
    float m_FPS = 0;

    // Creates the overlay's object unless one exists; returns the one in force.
    static Test_DebugManager& Create();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Whether G has turned the pointer-target outlines on.
    bool outlinesShown() const;

    // The labels' texts, as drawn.
    std::string fpsLabel() const;
    // Renders the main camera at 3840 × 2160 into ScreenShot.png in the writable data folder; false
    // (logged) without a main camera or a renderer.
    static bool WriteScreenShot();
    static constexpr int kShotWidth = 3840, kShotHeight = 2160;

private:
    void ShowLabels();
    engine::Ref<engine::Text> m_fps, m_state;
    engine::Ref<DebugRaycastTargetLine> m_outlines;
};

} // namespace game
