/*
 * Plays a dial whose pointer sweeps from one stage to another, with a burst of slow motion at both
 * ends of the sweep. Play checks the request, silences sound and chat and starts IE_Play, which
 * moves the pointer and waits; EndOfSweep is called by the pointer's tween and starts the fade out
 * while the routine is still waiting. The waits are therefore matched to the tween lengths by
 * hand. m_playing admits one dial at a time, and lastGroup remembers which stage group is raised.
 */
#include "story/calendar/UIDialogTimeZoom.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr float kSlowScale = 0.5f;
constexpr float kScaleTweenSeconds = 0.25f;
constexpr float kSecondsPerStage = 0.5f;
constexpr float kOpenFadeSeconds = 2.0f;
constexpr float kOpenWait = 1.5f;
// The fade out ends 2 + 1 = 3 s after the sweep, which is kAfterSweepWait, so the screen is black
// when it closes. Change these together.
constexpr float kCloseFadeDelay = 2.0f;
constexpr float kCloseFadeSeconds = 1.0f;
constexpr float kNightSweepSeconds = 1.0f;
// The night sweep of 1 s plus the same 3 s.
constexpr float kNightWait = 4.0f;
constexpr float kAfterSweepWait = 3.0f;
constexpr int kOpenSound = 1015;
constexpr int kEndSound = 1016;

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

void SetSun(const TimeZoomGroup& group, const std::shared_ptr<engine::Sprite>& sprite, float scale) {
    engine::Image* sun = group.sun.Get();
    if (!sun) return;
    sun->sprite(sprite);
    sun->owner().transform().localScale({scale, scale, 1});
}

} // namespace

// Raises the group: the highlight parts replace the mask point, and the target moves behind its
// siblings in order, so that it is drawn after them. This state uses norSun at 0.95, the hidden
// one hiSun at 0.85.
void TimeZoomGroup::HightLight() {
    SetActive(maskPoint, false);
    if (engine::Mask* mask = topMask.Get()) mask->showMaskGraphic(false);
    SetActive(hiPoint, true);
    SetActive(bottom, true);
    SetSun(*this, norSun, 0.95f);
    if (engine::Transform* t = target.Get())
        t->owner().SetSiblingIndex(static_cast<int>(t->owner().parent() ? t->owner().parent()->childCount() : 0));
}

void TimeZoomGroup::Hide() {
    SetActive(maskPoint, true);
    if (engine::Mask* mask = topMask.Get()) mask->showMaskGraphic(true);
    SetActive(hiPoint, false);
    SetActive(bottom, false);
    SetSun(*this, hiSun, 0.85f);
    if (engine::Transform* t = target.Get()) t->owner().SetAsFirstSibling();
}

// Stages 1 to 4 map to indexes 0 to 3. Any other stage gives null, which SetZoomGroupState
// ignores.
TimeZoomGroup* UIDialogTimeZoom::Group(int stage) {
    if (stage < 1 || stage > 4) return nullptr;
    return &timezoomGroups[static_cast<size_t>(stage - 1)];
}

void UIDialogTimeZoom::Reset() {
    if (engine::RectTransform* board = mainBoard.Get()) board->localEulerAngles({0, 0, 0});
    if (engine::RectTransform* p = pointer.Get()) p->localEulerAngles({0, 0, PointerAngle(1)});
}

void UIDialogTimeZoom::SetZoomGroupState(TimeZoomGroup* target, bool state) {
    if (!target) return;
    if (!state) {
        target->Hide();
        return;
    }
    target->HightLight();
    // Done after HightLight, which has just changed the order of the group.
    if (engine::Transform* g = glass.Get()) g->owner().SetSiblingIndex(3);
    // Kept so that the next change can lower this group before it raises another; hiding a group
    // does not clear it.
    lastGroup = target;
}

void UIDialogTimeZoom::Play(int startStage, int endStage) {
    if (m_playing) {
        engine::Log::Warning("UIDialogTimeZoom: a dial already plays; the dial from " + std::to_string(startStage) +
                             " to " + std::to_string(endStage) + " is not shown");
        return;
    }
    // The start is held to 1 … 4 and the end to no less than the start, but the end has no upper
    // limit, since above 4 it means the night sweep. So 0 to 2 plays 1 to 2, 3 to 2 plays 3 to 3,
    // and 5 to 5 plays 4 to 5.
    const int start = std::clamp(startStage, 1, 4);
    const int end = std::max(endStage, start);
    if (start != startStage || end != endStage)
        engine::Log::Warning("UIDialogTimeZoom: dial from " + std::to_string(startStage) + " to " +
                             std::to_string(endStage) + " plays from " + std::to_string(start) + " to " +
                             std::to_string(end));
    SoundManager& sound = SoundManager::Instance();
    sound.ShutBGM();
    sound.ShutSFX();
    OpenUIBase();
    ChatManager& chat = ChatManager::Instance();
    chat.PauseChat(true, false);
    chat.lockChat = true;
    m_playing = true;
    MonoCenter* hub = MonoCenter::Instance.Get();
    // Runs on the hub when there is one, so the routine can outlive this screen and has to check
    // its reference after each wait.
    engine::Routines::Start(hub ? hub->owner() : owner(), IE_Play(start, end));
}

// Raises the time scale to 1, lowers it to secondTo after the delay, then sets it to 1. For stages
// 1 to 4 the sweep is 3 × 0.5 = 1.5 s and the delay 1.25 s, so the slowdown ends together with the
// sweep.
void UIDialogTimeZoom::TweenTimeScale(float delay, float secondTo) {
    const auto get = [] { return engine::Time::timeScale(); };
    const auto set = [](float v) { engine::Time::timeScale(v); };
    engine::Tweens::To(get, set, 1.0f, kScaleTweenSeconds).SetTarget(*this);
    engine::Tweens::To(get, set, secondTo, kScaleTweenSeconds).SetDelay(delay).SetTarget(*this).OnComplete([] {
        engine::Time::timeScale(1.0f);
    });
}

engine::Routine UIDialogTimeZoom::IE_Play(int startStage, int endStage) {
    const engine::Ref<UIDialogTimeZoom> self(this);
    const float oriScale = engine::Tweens::globalTimeScale();
    engine::Tweens::globalTimeScale(1.0f);
    if (engine::RectTransform* p = pointer.Get()) p->localEulerAngles({0, 0, PointerAngle(startStage)});
    // Lowers the group that an earlier dial left raised.
    if (lastGroup) SetZoomGroupState(lastGroup, false);
    SetZoomGroupState(Group(startStage), true);
    if (engine::Image* mask = topMask.Get()) {
        mask->color({0, 0, 0, 1});
        engine::Tweens::Fade(*mask, 0.0f, kOpenFadeSeconds);
    }
    CallManager::Instance().PlayMenuSFX(kOpenSound);
    co_await engine::WaitSeconds(kOpenWait);
    // After the wait the screen may be gone, and the lines below use its members directly.
    if (!self.Get()) co_return;

    if (engine::Animator* a = anim.Get()) a->enabled(true);
    SetActive(sparkRoot, true);
    engine::Time::timeScale(kSlowScale);
    float wait = kNightWait;
    if (endStage <= 4) {
        const float sweep = static_cast<float>(endStage - startStage) * kSecondsPerStage;
        // A night dial leaves the board turned by 180 degrees, so a day dial puts it back first.
        if (engine::RectTransform* board = mainBoard.Get()) board->localEulerAngles({0, 0, 0});
        TweenTimeScale(sweep - kScaleTweenSeconds, kSlowScale);
        if (engine::RectTransform* p = pointer.Get())
            engine::Tweens::LocalRotate(*p, {0, 0, PointerAngle(endStage)}, sweep)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self, endStage] {
                    if (UIDialogTimeZoom* dial = self.Get()) dial->EndOfSweep(endStage, true);
                });
        // From stage 1 to 4 this is 1.5 + 3 = 4.5 s.
        wait = sweep + kAfterSweepWait;
    } else {
        // 0.75 s plus the 0.25 s tween ends with the night sweep of 1 s.
        TweenTimeScale(0.75f, kSlowScale);
        if (engine::RectTransform* board = mainBoard.Get())
            engine::Tweens::LocalRotate(*board, {0, 0, -180}, kNightSweepSeconds,
                                        engine::Tweens::RotateMode::FastBeyond360);
        if (engine::RectTransform* p = pointer.Get())
            engine::Tweens::LocalRotate(*p, {0, 0, 90}, kNightSweepSeconds).OnComplete([self, endStage] {
                // There is no group for an end above 4, so the start group stays raised.
                if (UIDialogTimeZoom* dial = self.Get()) dial->EndOfSweep(endStage, false);
            });
    }
    co_await engine::WaitSeconds(wait);
    // Set outside the check for the screen, like the tween scale and the chat below, so they are
    // restored even if the screen has gone.
    engine::Time::timeScale(1.0f);
    if (UIDialogTimeZoom* dial = self.Get()) {
        dial->CloseUIBase();
        dial->m_playing = false;
    }
    engine::Tweens::globalTimeScale(oriScale);
    ChatManager& chat = ChatManager::Instance();
    chat.lockChat = false;
    chat.PauseChat(false, true);
    chat.SkipChat();
}

void UIDialogTimeZoom::EndOfSweep(int endStage, bool highlight) {
    if (engine::Animator* a = anim.Get()) a->enabled(false);
    // SetUpdate(true) keeps the shake independent of the time scale, which is still changing
    // around this moment.
    if (engine::RectTransform* m = main.Get())
        engine::Tweens::ShakeAnchorPos(*m, 0.2f, 10.0f, 50, 90, false).SetUpdate(true);
    SetActive(sparkRoot, false);
    if (highlight) {
        if (lastGroup) SetZoomGroupState(lastGroup, false);
        SetZoomGroupState(Group(endStage), true);
    }
    if (engine::Image* mask = topMask.Get())
        engine::Tweens::Fade(*mask, 1.0f, kCloseFadeSeconds).SetDelay(kCloseFadeDelay);
    CallManager::Instance().PlayMenuSFX(kEndSound);
}

void UIDialogTimeZoom::OnDestroy() {
    // A dial cut short (game over kills its tweens, a scene change its routine) must not leave the
    // game in slow motion.
    if (m_playing) engine::Time::timeScale(1.0f);
    UIBase::OnDestroy();
}

void UIDialogTimeZoom::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("anim", anim);
    f.Bind("pointer", pointer);
    f.Bind("main", main);
    f.Bind("mainBoard", mainBoard);
    f.Bind("sparkRoot", sparkRoot);
    f.Bind("glass", glass);
    f.Bind("topMask", topMask);
    const std::vector<engine::TemplateFields> groups = f.FieldsList("timezoomGroups");
    // Template order is stage order. Groups beyond the array are ignored, and a shorter list
    // leaves the remaining groups unbound.
    for (size_t i = 0; i < groups.size() && i < timezoomGroups.size(); ++i) {
        TimeZoomGroup& g = timezoomGroups[i];
        groups[i].Bind("target", g.target);
        groups[i].Bind("topMask", g.topMask);
        groups[i].Bind("hiPoint", g.hiPoint);
        groups[i].Bind("bottom", g.bottom);
        groups[i].Bind("sun", g.sun);
        groups[i].Bind("maskPoint", g.maskPoint);
        g.hiSun = groups[i].Sprite("hiSun");
        g.norSun = groups[i].Sprite("norSun");
    }
}

} // namespace game
