/*
 * Runs the three chance lights of a post and passes each outcome to the notebook's result overlay.
 * ResetLights sets the chances; after that Right leaves them as they are, while Wrong takes one
 * and starts IE_Wrong to show the failure. Lights are spent from index 0 upward, so kChances -
 * chance is both the number of chances lost and the index of the first light still left.
 */
#include "investigation/notebook/UINoteBookPostResult.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/UISpriteGroup.h"
#include "investigation/notebook/NoteBookManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {
constexpr int kRightLook = 0;
constexpr int kLeftLook = 1;
constexpr int kSpentLook = 2;
} // namespace

UISpriteGroup* UINoteBookPostResult::Light(size_t i) const {
    return i < lights.size() ? lights[i].Get() : nullptr;
}

void UINoteBookPostResult::ResetLights(int num) {
    num = std::clamp(num, 0, kChances);
    owner().SetActive(true);
    for (size_t i = 0; i < lights.size(); ++i) {
        UISpriteGroup* light = Light(i);
        if (!light) continue;
        light->owner().SetActive(true);
        // With num = 2, only light 0 gets the spent look.
        light->SetSprite(static_cast<int>(i) < kChances - num ? kSpentLook : kLeftLook);
        engine::RectTransform* rect = light->owner().rectTransform();
        if (!rect) continue;
        // A drop still running from an earlier reset would fight the new one over the position, so
        // it ends before the light goes back to the top.
        engine::Tweens::Kill(*rect);
        rect->anchoredPosition({rect->anchoredPosition().x, kTopY});
        // The delays are 0.2, 0.4 and 0.6 s, so the last light comes to rest 1.1 s after the
        // reset.
        engine::Tweens::AnchorPosY(*rect, kRestY, kDropSeconds)
            .SetEase(engine::Ease::OutExpo)
            .SetDelay(static_cast<float>(i + 1) * kDropStagger);
    }
    chance = num;
}

void UINoteBookPostResult::SetLights(int num, const std::string& type) {
    if (type == "White") {
        for (int i = 0; i < num && i < kChances; ++i)
            if (UISpriteGroup* light = Light(static_cast<size_t>(i))) light->SetSprite(kSpentLook);
    } else if (type == "Green") {
        for (int i = kChances - 1; i >= num && i >= 0; --i)
            if (UISpriteGroup* light = Light(static_cast<size_t>(i))) light->SetSprite(kRightLook);
    }
}

void UINoteBookPostResult::CloseLights() {
    for (const engine::Ref<UISpriteGroup>& ref : lights)
        if (UISpriteGroup* light = ref.Get()) light->owner().SetActive(false);
}

void UINoteBookPostResult::Right(const std::string& que, const std::string& clue) {
    CallManager::Instance().PlayMenuSFX(kRightSound);
    CloseLights();
    NoteBookManager::Instance().ShowResult(kChances - chance, true, que, clue);
    SetLights(kChances - chance, "Green");
}

bool UINoteBookPostResult::Wrong() {
    // Lowered before the routine starts, because IE_Wrong picks its branch by the new value. The
    // floor at 0 makes a further wrong answer report "no chance left" again.
    chance = std::max(chance - 1, 0);
    engine::Routines::Start(owner(), IE_Wrong());
    return chance == 0;
}

engine::Routine UINoteBookPostResult::IE_Wrong() {
    engine::Ref<UINoteBookPostResult> self(this);
    if (chance > 0) {
        CallManager::Instance().PlayMenuSFX(kWrongSound);
        NoteBookManager::Instance().ShowFailed(kChances - chance);
        co_await engine::WaitSeconds(1.0f);
        // The object may be gone after the wait, so it is reached through the Ref. The lights
        // follow the chance as it stands now: chance 2 spends light 0.
        if (UINoteBookPostResult* lightsNow = self.Get()) lightsNow->SetLights(kChances - lightsNow->chance, "White");
    }
    if (UINoteBookPostResult* lightsNow = self.Get(); lightsNow && lightsNow->chance == 0) {
        NoteBookManager::Instance().ShowResult(kChances, false, "", "");
        CallManager::Instance().PlayMenuSFX(kFailedSound);
        lightsNow->CloseLights();
    }
    co_await engine::WaitFrames(1);
}

void UINoteBookPostResult::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.BindList("lights", m_lightRefs);
}

void UINoteBookPostResult::OnTemplateReady() {
    // Copies only what both sides have. A light the template lacks stays an empty Ref, which Light
    // returns as nullptr and the callers skip; surplus ones are dropped.
    for (size_t i = 0; i < lights.size() && i < m_lightRefs.size(); ++i)
        lights[i] = m_lightRefs[i];
    if (m_lightRefs.size() != lights.size())
        engine::Log::Warning("UINoteBookPostResult: " + std::to_string(m_lightRefs.size()) + " chance lights of " +
                             std::to_string(lights.size()));
    m_lightRefs.clear();
}

} // namespace game
