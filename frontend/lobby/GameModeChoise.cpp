/*
 * Runs the note screen on one flag, m_accepting. Init clears it and the end of the opening fade
 * sets it; Update polls input only while it is set, and Confirm clears it again before the closing
 * fade. The fade callbacks hold a Ref to the screen, so one that completes after the screen is
 * gone does nothing.
 */
#include "frontend/lobby/GameModeChoise.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/EngineManager.h"

namespace game {
namespace {

// Writes the whole colour on each step, so the mask stays black whatever tint it had. The tween is
// returned so that the caller can attach its completion.
engine::Tween& FadeMask(engine::Image& image, float alpha, float duration) {
    return engine::Tweens::To(
        image, [](engine::Image& i) { return i.color().a; },
        [](engine::Image& i, float a) { i.color(engine::Color(0, 0, 0, a)); }, alpha, duration);
}

} // namespace

void GameModeChoise::Init() {
    owner().SetActive(true);
    m_accepting = false;
    engine::Image* image = mask.Get();
    if (!image) {
        m_accepting = true; // nothing to fade: the note takes its confirmation at once
        return;
    }
    // A fade still running on the mask from an earlier call would compete with the new one for the
    // alpha.
    engine::Tweens::Kill(*image);
    image->owner().SetActive(true);
    image->color(engine::Color(0, 0, 0, 1));
    FadeMask(*image, 0.0f, kShowTime).OnComplete([self = engine::Ref<GameModeChoise>(this)] {
        if (GameModeChoise* choise = self.Get()) choise->m_accepting = true;
    });
}

void GameModeChoise::Update() {
    if (!m_accepting) return;
    // The pad's confirm goes through the input centre, which swaps the face buttons on PS4-style pads.
    const bool confirm = engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(SDLK_SPACE) ||
                         (InputCenter::HasInstance() && InputCenter::Instance().ControllerAction1());
    if (confirm) Confirm();
}

void GameModeChoise::Confirm() {
    // Cleared before the fade starts, so a second press during it cannot reach Confirm and call
    // GameStart twice.
    m_accepting = false;
    auto finish = [self = engine::Ref<GameModeChoise>(this)] {
        GameModeChoise* choise = self.Get();
        if (!choise) return;
        choise->owner().SetActive(false);
        if (EngineManager* engineManager = EngineManager::Instance.Get()) engineManager->GameStart();
    };
    engine::Image* image = mask.Get();
    // Without a mask there is no fade to wait for, so the game starts within this same call.
    if (!image) {
        finish();
        return;
    }
    FadeMask(*image, 1.0f, kHideTime).OnComplete(finish);
}

} // namespace game
