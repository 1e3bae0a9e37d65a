#pragma once
#include <functional>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class LoadGameData;
class SplashAnimation;

// One splash card: a canvas group that fades in, holds and fades out.
// playState: 0 not started, 2 fading in, 1 fully shown, −1 its sequence ended or was killed, −2 finished.
struct SingleSplash {
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float transTime = 0.5f; // the fade-in, and the fade-out
    float showTime = 1.0f;  // fully shown
    int num = 0;
    int playState = 0;
    engine::Ref<engine::Tween> se; // the fade-in and the hold
    engine::Ref<SplashAnimation> animation;

    float allTime() const { return transTime * 2 + showTime; }
    void Init(SplashAnimation& driver, int index);
    // Waits `time` seconds of game time, then plays the card; when it has faded out the driver shows the
    // next one.
    engine::Routine IE_Play(float time);
    // While fully shown: ends the hold at once (the fade-out starts) and returns the time left, transTime.
    // At any other moment: returns 0 and changes nothing.
    float Skip();
};

// Scene 0: the splash cards one after another, then the data copy with its loading bar; the lobby,
// loading in the background with its activation held, replaces the splash only once the copy reports.
// Promises:
// - Play runs once the scene has started: target frame rate 60, the cursor hidden, screen sleep off.
// - Card n + 1 waits skipTime from the moment card n has faded out; an empty card entry (no canvas
//   group) ends the series there.
// - After the last card the copy starts; its completion (also a failed one, which is logged) installs
//   the chapter saves and sets splashOver, and only then may the lobby become active.
// NOTE: splashs is filled once from the template and never resized: the card routines hold its entries.
class SplashAnimation : public engine::Behaviour {
public:
    static constexpr int kFrameRate = 60;
    static constexpr int kLobbyScene = 1;

    std::vector<SingleSplash> splashs;
    int currentSplashNum = 0;
    bool splashOver = false;
    engine::Ref<LoadGameData> loadGameData;
    float skipTime = 0.5f;
    // Runs once the copy has reported, before the lobby is let in (the chapter-save install).
    std::function<void()> afterCopy;

    void Play();
    void ShowNext();
    engine::Routine IE_LoadMain();

    void Start() override { Play(); }
    void ReadFields(const engine::TemplateFields& f) override;

private:
    void CopyDone();
};

// The age-rating panel: its open and close controls fade it in and out over 0.5 s.
class AgeInfo : public engine::Behaviour {
public:
    static constexpr float kFade = 0.5f;

    engine::Ref<engine::CanvasGroup> mainInfo;

    void ShowMainInfo();
    void CloseMainInfo();

    void ReadFields(const engine::TemplateFields& f) override { f.Bind("mainInfo", mainInfo); }
    void OnTemplateReady() override;
};

} // namespace game
