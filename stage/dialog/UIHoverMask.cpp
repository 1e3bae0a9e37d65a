/*
 * Fades one black image over the screen and passes game-over results on. The fades start with
 * PrepareMask, which kills what still runs on the mask and sets the starting alpha, so the newest
 * call wins. The sequences also turn the input centre's `inputState` off, and on again both at
 * their end and when killed. Awake registers the settings and game-over calls by name.
 */
#include "stage/dialog/UIHoverMask.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/GameManager.h"
#include "frontend/endings/UIGameOver1.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {

namespace {

float AlphaOf(engine::Image& image) {
    return image.color().a;
}
// The mask is always black.
void SetAlpha(engine::Image& image, float alpha) {
    image.color(engine::Color(0, 0, 0, alpha));
}

engine::Tween& Fade(engine::Image& mask, float alpha, float seconds) {
    return engine::Tweens::To(mask, AlphaOf, SetAlpha, alpha, seconds);
}

void SetNormalInput(bool on) {
    InputCenter::Instance().inputState = on;
}

// Holds the mask by Ref, so a callback that runs after the image is gone does nothing.
auto HideLater(engine::Image& mask) {
    return [ref = engine::Ref<engine::Image>(&mask)] {
        if (engine::Image* image = ref.Get()) image->owner().SetActive(false);
    };
}

} // namespace

void UIHoverMask::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("overMask", overMask);
    f.Bind("gameOverWin", gameOverWin);
    f.Bind("gameOverLose", gameOverLose);
    f.Bind("gameoverLose1", gameoverLose1);
}

void UIHoverMask::Awake() {
    RegisterMethod("OpenSetting", [this] { OpenSetting(); });
    RegisterMethod("GameOver0", [this] { GameOver(0); });
    RegisterMethod("GameOver1", [this] { GameOver(1); });
    RegisterMethod("GameOver2", [this] { GameOver(2); });
}

engine::Image* UIHoverMask::PrepareMask(float alpha) {
    engine::Image* mask = overMask.Get();
    if (!mask) return nullptr;
    engine::Tweens::Kill(*mask);
    mask->owner().SetActive(true);
    SetAlpha(*mask, alpha);
    return mask;
}

void UIHoverMask::SetOverMask(float alpha, float duation) {
    const bool fadeOut = alpha == 0;
    // A fade to 0 starts at 1, and one to another alpha starts at 0. SetOverMask(0.8, 1) rises
    // from 0 to 0.8 and stays; SetOverMask(0, 1) falls from 1 to 0 and is then hidden.
    engine::Image* mask = PrepareMask(duation <= 0 ? alpha : (fadeOut ? 1.0f : 0.0f));
    if (!mask) return;
    if (duation <= 0) {
        mask->owner().SetActive(alpha != 0);
        return;
    }
    engine::Tween& fade = Fade(*mask, alpha, duation);
    if (fadeOut) fade.OnComplete(HideLater(*mask));
}

void UIHoverMask::SetOverMaskLoop(std::function<void()> act, float time) {
    engine::Image* mask = PrepareMask(0.0f);
    // Without a mask there is nothing to fade, but the action still runs, at once, so the caller's
    // flow goes on.
    if (!mask) {
        if (act) act();
        return;
    }
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.AppendCallback([] { SetNormalInput(false); });
    seq.Append(Fade(*mask, 1.0f, time));
    // The action runs at full black, so what it changes behind the mask is not seen changing.
    seq.AppendCallback([act = std::move(act)] {
        if (act) act();
    });
    seq.AppendInterval(kLoopHoldSeconds);
    seq.Append(Fade(*mask, 0.0f, time));
    seq.AppendCallback(HideLater(*mask));
    seq.AppendCallback([] { SetNormalInput(true); });
    // A loop cut short by a newer fade must not leave the input off.
    seq.OnKill([] { SetNormalInput(true); });
    // Ties the sequence to the mask, so that the Kill in PrepareMask reaches it.
    seq.SetTarget(*mask);
}

void UIHoverMask::SetOverMask(bool state) {
    // NOTE: both directions end with normal input on. Ending the fade to black with input off would leave
    // the game deaf to every click once the mask has gone.
    engine::Image* mask = PrepareMask(state ? 0.0f : 1.0f);
    if (!mask) return;
    // Has to follow PrepareMask: killing an older sequence there sets off its OnKill, which turns
    // input on.
    SetNormalInput(false);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    // Clearing holds the black for one fade length first, so it takes twice as long as darkening.
    if (!state) seq.AppendInterval(kButtonFadeSeconds);
    seq.Append(Fade(*mask, state ? 1.0f : 0.0f, kButtonFadeSeconds));
    seq.AppendCallback(HideLater(*mask));
    seq.AppendCallback([] { SetNormalInput(true); });
    seq.OnKill([] { SetNormalInput(true); });
    seq.SetTarget(*mask);
}

void UIHoverMask::OpenSetting() {
    GameSettingManager::Instance().OpenModule();
}

// Result 0 shows the loading object and hands GameManager a fixed 1, not the result itself.
// Results 1 and 2 go on unchanged to the `gameoverLose1` screen, and other values do nothing.
void UIHoverMask::GameOver(int result) {
    if (result == 0) {
        if (EngineManager* engineManager = EngineManager::Instance.Get())
            if (engine::SceneObject* loading = engineManager->Loading.Get()) loading->SetActive(true);
        GameManager::Instance().GameOver(1);
        return;
    }
    if (result == 1 || result == 2) {
        if (UIGameOver1* lose = gameoverLose1.Get()) lose->Over(result);
        return;
    }
}

} // namespace game
