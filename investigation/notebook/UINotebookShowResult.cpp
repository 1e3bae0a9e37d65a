/*
 * Plays the two watch animations of the notebook as timelines of small steps. ShowResult and
 * ShowFailed open the overlay, choose which children show and start a routine, which stores its
 * arguments in members and walks its step tables, calling a step and then waiting before the next.
 * Steps take no arguments: they read those members, set start values and launch tweens that run on
 * while the routine waits. A wait may therefore be shorter than the tweens before it, and two
 * routines running on one overlay would share the same members. A step skips the parts whose
 * references are empty.
 */
#include "investigation/notebook/UINotebookShowResult.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/modules/MonoCenter.h"
#include "investigation/notebook/NoteBookManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

// An index past the end of the list leaves the current sprite in place, so a template with too few
// sprites shows the old picture instead of reading out of bounds.
void SetSprite(const engine::Ref<engine::Image>& image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
               size_t index) {
    if (engine::Image* i = image.Get(); i && index < sprites.size()) i->sprite(sprites[index]);
}

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}

template <typename T> void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->owner().SetActive(shown);
}

void SetText(const std::vector<engine::Ref<engine::Text>>& texts, size_t index, const std::string& value) {
    if (index < texts.size())
        if (engine::Text* t = texts[index].Get()) t->text(value);
}

// Without a manager this gives NULL_, which is not Pause, so EndFailed then leaves the module
// state alone.
ModuleState NotebookState() {
    return NoteBookManager::HasInstance() ? NoteBookManager::Instance().moduleState() : ModuleState::NULL_;
}

void SetNotebookState(ModuleState state) {
    if (NoteBookManager::HasInstance()) NoteBookManager::Instance().SetModuleState(state);
}

// The overlay's material parameters: the backdrop's blur, the stamp's reveal, the texts' dissolves.
constexpr const char* kBlurSize = "_blurSizeXY";
constexpr const char* kStampShow = "showTween";
constexpr const char* kDissolve = "_DissolveAmount";

template <typename T> void SetMaterialFloat(const engine::Ref<T>& graphic, const char* parameter, float value) {
    if (T* g = graphic.Get(); g && g->material()) g->material()->SetFloat(parameter, value);
}

template <typename T>
void TweenMaterialFloatLinear(const engine::Ref<T>& graphic, const char* parameter, float end, float seconds) {
    if (T* g = graphic.Get(); g && g->material())
        engine::Tweens::MaterialFloat(*g, parameter, end, seconds).SetEase(engine::Ease::Linear);
}

// Out of range gives an empty reference, which the material helpers skip, so callers need no size
// check of their own.
engine::Ref<engine::Text> TextAt(const std::vector<engine::Ref<engine::Text>>& texts, size_t index) {
    return index < texts.size() ? texts[index] : engine::Ref<engine::Text>();
}

// The object that runs the routines. The hub is preferred because the timelines go on after the
// overlay closes: LightenAll comes after CloseSelf. The overlay's own object serves when there is
// no hub.
engine::SceneObject* Host(engine::SceneObject& fallback) {
    MonoCenter* hub = MonoCenter::Instance.Get();
    return hub ? &hub->owner() : &fallback;
}

} // namespace

// Common opening, 3.1 s in total. The 3.0 s after TurnWatch equals the rotation time in ShowWatch,
// so the outcome steps begin when the hands stop.
const std::vector<UINotebookShowResult::TimedStep> UINotebookShowResult::kResultSteps = {
    {&UINotebookShowResult::BeginResult, 0.1f},
    {&UINotebookShowResult::TurnWatch, 3.0f},
};
const std::vector<UINotebookShowResult::TimedStep> UINotebookShowResult::kSuccessSteps = {
    {&UINotebookShowResult::FlashRing, 0.8f},        {&UINotebookShowResult::ShowRightStamp, 0.8f},
    {&UINotebookShowResult::RevealStamp, 0.8f},      {&UINotebookShowResult::LiftStamp, 0.5f},
    {&UINotebookShowResult::ShowClueQuestion, 1.0f}, {&UINotebookShowResult::TurnQuestionIntoClue, 0.0f},
};
// Starts at 3.1 s. The order around the close matters: DarkenAll comes 0.3 s before CloseSelf and
// LightenAll 0.2 s after it, so the overlay goes away between the two mask calls. LightenAll has
// to stay in the table, since it is the step that undoes DarkenAll.
const std::vector<UINotebookShowResult::TimedStep> UINotebookShowResult::kFailureSteps = {
    {&UINotebookShowResult::BlinkIn, 0.1f},         {&UINotebookShowResult::BlinkOutFailedFace, 0.8f},
    {&UINotebookShowResult::ShowWrongStamp, 1.0f},  {&UINotebookShowResult::LiftStamp, 0.5f},
    {&UINotebookShowResult::CloseOverlayOut, 0.5f}, {&UINotebookShowResult::DarkenAll, 0.3f},
    {&UINotebookShowResult::CloseSelf, 0.2f},       {&UINotebookShowResult::LightenAll, 0.0f},
};
const std::vector<UINotebookShowResult::TimedStep> UINotebookShowResult::kFailedSteps = {
    {&UINotebookShowResult::BeginFailed, 0.5f},
    {&UINotebookShowResult::ShakeSmallWatch, 1.5f},
    {&UINotebookShowResult::FadeSmallWatch, 0.2f},
    {&UINotebookShowResult::EndFailed, 0.0f},
};

namespace {
// Sums the waits, not the tweens. The last step of a table waits 0, so whatever it launches runs
// beyond the reported time.
float Total(const std::vector<UINotebookShowResult::TimedStep>& steps) {
    float seconds = 0;
    for (const UINotebookShowResult::TimedStep& step : steps)
        seconds += step.wait;
    return seconds;
}
} // namespace

const std::vector<UINotebookShowResult::TimedStep>& UINotebookShowResult::StepsOf(bool isSuccess) {
    return isSuccess ? kSuccessSteps : kFailureSteps;
}

// A right answer gives 3.1 + 3.9 = 7.0 s, a failure 3.1 + 3.4 = 6.5 s. After a right answer the
// question is still turning into the clue for 1.0 s more.
float UINotebookShowResult::ResultSeconds(bool isSuccess) {
    return Total(kResultSteps) + Total(StepsOf(isSuccess));
}

float UINotebookShowResult::FailedSeconds() {
    return Total(kFailedSteps);
}

void UINotebookShowResult::ShowResult(int lightsCount, bool isSuccess, const std::string& que,
                                      const std::string& clue) {
    OpenUIBase();
    for (size_t i = 0; i < owner().childCount(); ++i)
        owner().GetChild(i)->SetActive(true);
    // Follows the loop because the loop switches on the direct children without distinction; the
    // small watch belongs to ShowFailed.
    SetShown(watchRoot2, false);
    engine::Routines::Start(*Host(owner()), IE_ResultTween(lightsCount, isSuccess, que, clue));
}

void UINotebookShowResult::ShowFailed(int index) {
    OpenUIBase();
    for (size_t i = 0; i < owner().childCount(); ++i)
        owner().GetChild(i)->SetActive(false);
    // Has to come after the loop, which would switch the small watch off again if it is one of the
    // children.
    SetShown(watchRoot2, true);
    engine::Routines::Start(*Host(owner()), IE_FailedTween(index));
}

// Both hands start at zero and turn for 3 s, the minute hand twelve times as far as the hour hand,
// as on a real clock. For a right answer the hour hand makes one turn (-360) and the minute hand
// twelve (-4320), so both end where they began.
void UINotebookShowResult::ShowWatch(bool isSuccess) {
    engine::RectTransform* hour = watchH.Get();
    engine::RectTransform* minute = watchM.Get();
    if (!hour || !minute) return;
    hour->localEulerAngles({0, 0, 0});
    minute->localEulerAngles({0, 0, 0});
    float hourEnd = -360.0f;
    float minuteEnd = -4320.0f;
    if (!isSuccess) {
        static std::mt19937 random{std::random_device{}()};
        // A failure turns the hands the other way by a random amount while keeping the 1:12 ratio.
        // With r = 4 the hour hand goes to 600 degrees and the minute hand to 7200. The generator
        // is static, so it is seeded once and later calls continue its sequence.
        const float r = std::uniform_real_distribution<float>(3.0f, 10.0f)(random);
        hourEnd = 150.0f * r;
        minuteEnd = 1800.0f * r;
    }
    engine::Tweens::LocalRotate(*hour, {0, 0, hourEnd}, 3.0f, engine::Tweens::RotateMode::FastBeyond360);
    engine::Tweens::LocalRotate(*minute, {0, 0, minuteEnd}, 3.0f, engine::Tweens::RotateMode::FastBeyond360);
}

void UINotebookShowResult::ShowOFF() {
    if (engine::Animator* animator = anim.Get()) animator->Play("NoteBookRes_Out");
}

// The strings are taken by value because a coroutine outlives the call that started it; references
// to the caller's strings could dangle after the first wait.
engine::Routine UINotebookShowResult::IE_ResultTween(int lightsCount, bool isSuccess, std::string que,
                                                     std::string clue) {
    engine::Ref<UINotebookShowResult> self(this);
    m_lightsCount = lightsCount;
    m_success = isSuccess;
    m_que = std::move(que);
    m_clue = std::move(clue);
    for (const std::vector<TimedStep>* table : {&kResultSteps, &StepsOf(isSuccess)}) {
        for (const TimedStep& step : *table) {
            // Looked up again before each step, since the overlay may be destroyed during a wait.
            // The routine then ends without touching it.
            UINotebookShowResult* overlay = self.Get();
            if (!overlay) co_return;
            (overlay->*step.act)();
            // A wait of 0 does not suspend, so the routine moves straight on or finishes.
            if (step.wait > 0) co_await engine::WaitSeconds(step.wait);
        }
    }
}

engine::Routine UINotebookShowResult::IE_FailedTween(int index) {
    engine::Ref<UINotebookShowResult> self(this);
    m_failedIndex = index;
    for (const TimedStep& step : kFailedSteps) {
        UINotebookShowResult* overlay = self.Get();
        if (!overlay) co_return;
        (overlay->*step.act)();
        if (step.wait > 0) co_await engine::WaitSeconds(step.wait);
    }
}

void UINotebookShowResult::BeginResult() {
    SetNotebookState(ModuleState::Pause);
    if (engine::Animator* animator = anim.Get()) animator->Play("NoteBookRes_In");
    SetSprite(watchTop, watchStateSps, 0);
    // The first m_lightsCount lights get the lost sprite and the rest the kept one: with 2 lost
    // out of 3 lights, lights 0 and 1 change and light 2 stays lit.
    for (size_t i = 0; i < lights.size(); ++i)
        SetSprite(lights[i], lightSps, static_cast<int>(i) < m_lightsCount ? 1 : 0);
    // The stamp and the question panel may have been switched on by ShowResult's loop, so they are
    // hidden here until their own steps show them.
    SetShown(resultImage, false);
    SetShown(clueQuestionRoot, false);
    SetMaterialFloat(topmask, kBlurSize, 0.0f);
    if (engine::Image* mask = topmask.Get()) {
        mask->color({0, 0, 0, 0});
        engine::Tweens::Fade(*mask, 1.0f, 2.0f);
    }
    if (engine::Image* mask = topmask.Get(); mask && mask->material())
        engine::Tweens::MaterialFloat(*mask, kBlurSize, 6.25f, 2.0f);
}

void UINotebookShowResult::TurnWatch() {
    ShowWatch(m_success);
}

void UINotebookShowResult::FlashRing() {
    // The texts are filled in before the ring check, so a missing ring does not cost the later
    // panel its words. The panel was hidden by BeginResult.
    SetText(showContents, 0, m_que);
    SetText(showContents, 1, m_clue);
    engine::Image* ring = watchR.Get();
    if (!ring) return;
    ring->owner().SetActive(true);
    ring->color({1, 1, 1, 0.5f});
    ring->owner().transform().localScale({0.65f, 0.65f, 0.65f});
    engine::Tweens::Scale(ring->owner().transform(), 1.5f, 0.5f);
    engine::Tweens::Fade(*ring, 0.0f, 0.4f);
}

// Puts back colour and scale because LiftStamp leaves the stamp transparent and enlarged. The
// reveal parameter is held at 0 here, and RevealStamp raises it 0.8 s later, once the 0.5 s growth
// is over.
void UINotebookShowResult::ShowRightStamp() {
    engine::Image* stamp = resultImage.Get();
    if (!stamp) return;
    SetSprite(resultImage, resultSps, 0);
    stamp->owner().SetActive(true);
    stamp->color({1, 1, 1, 1});
    SetMaterialFloat(resultImage, kStampShow, 0.0f);
    stamp->owner().transform().localScale({0, 0, 0});
    engine::Tweens::Scale(stamp->owner().transform(), 0.8f, 0.5f);
}

void UINotebookShowResult::RevealStamp() {
    if (engine::Image* stamp = resultImage.Get(); stamp && stamp->material())
        engine::Tweens::MaterialFloat(*stamp, kStampShow, 1.5f, 0.5f);
}

void UINotebookShowResult::LiftStamp() {
    engine::Image* stamp = resultImage.Get();
    if (!stamp) return;
    engine::Tweens::Scale(stamp->owner().transform(), 2.0f, 1.0f);
    engine::Tweens::Fade(*stamp, 0.0f, 0.9f);
}

void UINotebookShowResult::ShowClueQuestion() {
    engine::SceneObject* panel = clueQuestionRoot.Get();
    if (!panel) return;
    panel->SetActive(true);
    panel->transform().localScale({0, 0, 0});
    engine::Tweens::Scale(panel->transform(), 0.9f, 0.5f);
    // The clue starts dissolved and the question whole; TurnQuestionIntoClue runs both values the
    // opposite way.
    SetMaterialFloat(TextAt(showContents, 1), kDissolve, 0.63f);
    SetMaterialFloat(TextAt(showContents, 0), kDissolve, 0.0f);
    if (engine::RectTransform* box = questionContent.Get()) {
        box->anchoredPosition({-167, -25});
        box->sizeDelta({512, 100});
    }
}

void UINotebookShowResult::TurnQuestionIntoClue() {
    // The question dissolves away as its box closes; the reward clue comes through beneath it.
    TweenMaterialFloatLinear(TextAt(showContents, 1), kDissolve, 0.0f, 1.0f);
    TweenMaterialFloatLinear(TextAt(showContents, 0), kDissolve, 0.6f, 1.0f);
    engine::RectTransform* box = questionContent.Get();
    if (!box) return;
    // Position and width change together, linearly and over the same 1 s as the dissolves: the box
    // moves from x = -167 to 243 while its width shrinks from 512 to 0.
    engine::Tweens::AnchorPos(*box, {243, -25}, 1.0f).SetEase(engine::Ease::Linear);
    engine::Tweens::SizeDelta(*box, {0, 100}, 1.0f).SetEase(engine::Ease::Linear);
}

void UINotebookShowResult::BlinkIn() {
    if (engine::Image* blink = blinkMask.Get()) engine::Tweens::Fade(*blink, 1.0f, 0.1f);
}

void UINotebookShowResult::BlinkOutFailedFace() {
    // The face is swapped here, after BlinkIn's 0.1 s fade and equal wait, so the blink mask
    // covers the change.
    SetSprite(watchTop, watchStateSps, 1);
    if (engine::Image* blink = blinkMask.Get()) engine::Tweens::Fade(*blink, 0.0f, 0.1f);
}

void UINotebookShowResult::ShowWrongStamp() {
    engine::Image* stamp = resultImage.Get();
    if (!stamp) return;
    SetSprite(resultImage, resultSps, 1);
    stamp->owner().SetActive(true);
    stamp->color({1, 1, 1, 1});
    SetMaterialFloat(resultImage, kStampShow, 0.0f);
    // Unlike the right stamp, the wrong one is revealed while it grows, so the failure table has
    // no RevealStamp step.
    if (stamp->material()) engine::Tweens::MaterialFloat(*stamp, kStampShow, 1.5f, 0.5f);
    stamp->owner().transform().localScale({0, 0, 0});
    engine::Tweens::Scale(stamp->owner().transform(), 0.8f, 0.5f);
}

void UINotebookShowResult::CloseOverlayOut() {
    ShowOFF();
}

void UINotebookShowResult::DarkenAll() {
    CallManager::Instance().CallOverMask(1, 0.2f);
}

void UINotebookShowResult::CloseSelf() {
    CloseUIBase();
}

void UINotebookShowResult::LightenAll() {
    CallManager::Instance().CallOverMask(0, 1);
}

void UINotebookShowResult::BeginFailed() {
    SetNotebookState(ModuleState::Pause);
    if (engine::CanvasGroup* group = watchRootCanvasGroup.Get()) engine::Tweens::Fade(*group, 1.0f, 0.2f);
    engine::RectTransform* hour = watchH2.Get();
    engine::RectTransform* minute = watchM2.Get();
    // The hand moves one hour mark of 30 degrees up to the current count: index 1 turns it from 0
    // to 30, index 2 from 30 to 60. The minute hand makes half a turn in the same 0.5 s.
    const float hourAt = 30.0f * static_cast<float>(m_failedIndex);
    if (hour) {
        hour->localEulerAngles({0, 0, hourAt - 30.0f});
        engine::Tweens::LocalRotate(*hour, {0, 0, hourAt}, 0.5f, engine::Tweens::RotateMode::FastBeyond360);
    }
    if (minute) {
        minute->localEulerAngles({0, 0, 180.0f});
        engine::Tweens::LocalRotate(*minute, {0, 0, 360.0f}, 0.5f, engine::Tweens::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::OutSine);
    }
}

void UINotebookShowResult::ShakeSmallWatch() {
    if (engine::SceneObject* watch = watchRoot2.Get())
        engine::Tweens::ShakePosition(watch->transform(), 0.5f, 10, 10, 90);
    if (engine::RectTransform* minute = watchM2.Get()) engine::Tweens::ShakePosition(*minute, 0.2f, 1, 10, 90);
    if (engine::RectTransform* hour = watchH2.Get()) engine::Tweens::ShakePosition(*hour, 0.2f, 1, 10, 90);
}

void UINotebookShowResult::FadeSmallWatch() {
    // Takes the group back to alpha 0, from which BeginFailed fades it in at the next wrong
    // answer.
    if (engine::CanvasGroup* group = watchRootCanvasGroup.Get()) engine::Tweens::Fade(*group, 0.0f, 0.2f);
}

void UINotebookShowResult::EndFailed() {
    // Only a watch that still holds the module gives it back: a close in between keeps it shut.
    if (NotebookState() == ModuleState::Pause) SetNotebookState(ModuleState::Start);
    CloseUIBase();
}

void UINotebookShowResult::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("anim", anim);
    f.Bind("topmask", topmask);
    f.Bind("clueQuestionRoot", clueQuestionRoot);
    f.Bind("questionContent", questionContent);
    f.Bind("watchR", watchR);
    f.Bind("watchH", watchH);
    f.Bind("watchM", watchM);
    f.Bind("watchRoot", watchRoot);
    f.Bind("watchH2", watchH2);
    f.Bind("watchM2", watchM2);
    f.Bind("watchRoot2", watchRoot2);
    f.Bind("watchRootCanvasGroup", watchRootCanvasGroup);
    // The order of the paths in each sprite list is the index the steps use. Loaded sprites are
    // appended, so the lists are expected to be empty beforehand.
    f.BindList("lights", lights);
    for (const std::string& path : f.StringList("lightSps"))
        lightSps.push_back(engine::Resources::LoadSprite(path));
    f.Bind("resultImage", resultImage);
    for (const std::string& path : f.StringList("resultSps"))
        resultSps.push_back(engine::Resources::LoadSprite(path));
    f.Bind("blinkMask", blinkMask);
    f.Bind("watchTop", watchTop);
    for (const std::string& path : f.StringList("watchStateSps"))
        watchStateSps.push_back(engine::Resources::LoadSprite(path));
    f.BindList("showContents", showContents);
}

} // namespace game
