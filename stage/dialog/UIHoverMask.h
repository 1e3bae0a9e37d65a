#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace game {

class UIGameOver1;

// The full-screen black over-mask used for every fade to and from black, and the ending covers.
// The screen stays open; only the mask image is shown and hidden. While shown it takes every click.
// - SetOverMask(alpha, duation): alpha 0 or 1. duation ≤ 0 sets the alpha at once, and the mask stays
//   shown only when it is not 0. Otherwise the mask fades from the opposite end over duation seconds;
//   a fade to 0 hides it when it ends.
// - SetOverMaskLoop(act, time): normal input off, fade to black over time, act, 0.05 s later fade back
//   over time, then the mask hides and normal input comes back on.
// - SetOverMask(state): the 0.3 s fade of the mask screen's buttons. Normal input is off while it plays
//   and on when it ends, in both directions.
// - GameOver(result): the ending screens' exit choice. 0 shows the loading cover and goes to the title;
//   1 and 2 leave the bad ending through its Over (1 the title, 2 the chapter's start); others nothing.
// Every new fade kills the one before it.
class UIHoverMask : public UIBase {
public:
    static constexpr float kLoopHoldSeconds = 0.05f;
    static constexpr float kButtonFadeSeconds = 0.3f;

    engine::Ref<engine::Image> overMask;
    engine::Ref<engine::SceneObject> gameOverWin;
    engine::Ref<engine::SceneObject> gameOverLose;
    engine::Ref<UIGameOver1> gameoverLose1;

    void SetOverMask(float alpha, float duation);
    void SetOverMaskLoop(std::function<void()> act, float time);
    void SetOverMask(bool state);

    // Handlers of the mask screen's buttons.
    void OpenSetting();
    void GameOver(int result);

    void ReadFields(const engine::TemplateFields& fields) override;
    void Awake() override;

private:
    // The mask shown, its running fade killed, at `alpha`. nullptr when the template has no mask.
    engine::Image* PrepareMask(float alpha);
};

} // namespace game
