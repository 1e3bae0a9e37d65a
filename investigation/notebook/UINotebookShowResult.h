#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
} // namespace engine

namespace game {

// The result overlay of an answer check: the big watch for the outcome of a post (a right answer, or
// the last chance lost) and the small watch for a wrong answer that leaves chances.
// - Both watches hold the notebook module in Pause while they play; the small watch gives it back
//   (only if it is still paused) and closes the overlay after 2.2 s, the failure closes it after 6.5 s,
//   and a right answer leaves it open for the answer check to close.
// - The routines run on the hub object: closing the overlay does not stop them.
// - The timelines are tables of steps, each followed by its wait (kResultSteps, kSuccessSteps,
//   kFailureSteps, kFailedSteps).
class UINotebookShowResult : public UIBase {
public:
    using Step = void (UINotebookShowResult::*)();
    struct TimedStep {
        Step act;
        float wait;
    };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> topmask;
    engine::Ref<engine::SceneObject> clueQuestionRoot;
    engine::Ref<engine::RectTransform> questionContent;
    engine::Ref<engine::Image> watchR;
    engine::Ref<engine::RectTransform> watchH, watchM;
    engine::Ref<engine::SceneObject> watchRoot;
    engine::Ref<engine::RectTransform> watchH2, watchM2;
    engine::Ref<engine::SceneObject> watchRoot2;
    engine::Ref<engine::CanvasGroup> watchRootCanvasGroup;
    std::vector<engine::Ref<engine::Image>> lights;
    std::vector<std::shared_ptr<engine::Sprite>> lightSps; // [0] chance kept, [1] chance lost
    engine::Ref<engine::Image> resultImage;
    std::vector<std::shared_ptr<engine::Sprite>> resultSps; // [0] right, [1] wrong
    engine::Ref<engine::Image> blinkMask;
    engine::Ref<engine::Image> watchTop;
    std::vector<std::shared_ptr<engine::Sprite>> watchStateSps; // [0] normal face, [1] failed face
    std::vector<engine::Ref<engine::Text>> showContents;        // [0] the question, [1] the reward clue

    // The outcome; lightsCount is the number of chances lost.
    void ShowResult(int lightsCount, bool isSuccess, const std::string& que, const std::string& clue);
    // A wrong answer with chances left; index is the number of chances lost so far (1 or 2).
    void ShowFailed(int index);
    void ShowWatch(bool isSuccess);
    void ShowOFF();

    engine::Routine IE_ResultTween(int lightsCount, bool isSuccess, std::string que, std::string clue);
    engine::Routine IE_FailedTween(int index);

    // Seconds each timeline runs, from the tables.
    static float ResultSeconds(bool isSuccess);
    static float FailedSeconds();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    static const std::vector<TimedStep> kResultSteps;  // both outcomes: the overlay darkens, the watch turns
    static const std::vector<TimedStep> kSuccessSteps; // then the ring, the stamp and the reward clue
    static const std::vector<TimedStep> kFailureSteps; // or the blink, the failed face and the stamp
    static const std::vector<TimedStep> kFailedSteps;  // the small watch of a wrong answer
    static const std::vector<TimedStep>& StepsOf(bool isSuccess);

    void BeginResult();
    void TurnWatch();
    void FlashRing();
    void ShowRightStamp();
    void RevealStamp();
    void LiftStamp();
    void ShowClueQuestion();
    void TurnQuestionIntoClue();
    void BlinkIn();
    void BlinkOutFailedFace();
    void ShowWrongStamp();
    void CloseOverlayOut();
    void DarkenAll();
    void CloseSelf();
    void LightenAll();
    void BeginFailed();
    void ShakeSmallWatch();
    void FadeSmallWatch();
    void EndFailed();

    int m_lightsCount = 0;
    bool m_success = false;
    int m_failedIndex = 1;
    std::string m_que;
    std::string m_clue;
};

} // namespace game
