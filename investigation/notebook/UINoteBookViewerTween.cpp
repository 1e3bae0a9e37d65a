/*
 * Moves the question and clue panels between three views and keeps the rest of the notebook in
 * step. Arrow actions and swipes both end in ChangePage, which slides the panels; ShowPage places
 * them directly. Both set count first, then finish in AfterViewChange, which passes the new view
 * to the arrows, the manager and the controller hints. Init has to run before a view change can
 * move anything, because it looks up the two panels.
 */
#include "investigation/notebook/UINoteBookViewerTween.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/UIButtonChoose.h"
#include "investigation/notebook/ButtonsManagerNoteBook.h"
#include "investigation/notebook/NoteBookManager.h"
#include "story/script/CallManager.h"

namespace game {

void UINoteBookViewerTween::Awake() {
    count = kPostingView;
}

// Takes effect once, so the manager's question and clue pages must be set by then: a panel not
// found here stays unset, and later view changes skip it.
void UINoteBookViewerTween::Init() {
    if (isReady) return;
    isReady = true;
    targetPoss = {engine::Vec2{609, 0}, engine::Vec2{0, 0}, engine::Vec2{-1066, 0}};
    NoteBookManager& notebook = NoteBookManager::Instance();
    if (UINoteBookQuestion* question = notebook.notebookQuestion.Get())
        if (engine::Transform* root = question->QuestionRoot.Get())
            questionRoot = engine::Ref<engine::RectTransform>(root->owner().rectTransform());
    if (UINoteBookClue* clues = notebook.notebookClue.Get())
        clueRoot = engine::Ref<engine::RectTransform>(clues->owner().rectTransform());
    ShowPage(kQuestionView);
}

void UINoteBookViewerTween::ShowPage(int page) {
    KillSlides();
    // The clamp keeps count a valid index into the three targetPoss entries.
    count = std::clamp(page, 0, 2);
    const engine::Vec2 at = targetPoss[static_cast<size_t>(count)];
    if (engine::RectTransform* q = questionRoot.Get()) q->anchoredPosition(at);
    if (engine::RectTransform* c = clueRoot.Get()) c->anchoredPosition(at);
    AfterViewChange();
}

void UINoteBookViewerTween::ChangePage(int changDir) {
    // count moves to the new view before the slide ends, so a second call in mid-slide steps from
    // the view being headed for. A step past the end is cut off: 1 - 2 gives 0, and 2 + 1 stays 2
    // but still sounds and slides.
    count = std::clamp(count + changDir, 0, 2);
    CallManager::Instance().PlayMenuSFX(kSlideSound);
    // A slide still running is replaced, so the panels always end at the last view asked for.
    KillSlides();
    const engine::Vec2 at = targetPoss[static_cast<size_t>(count)];
    if (engine::RectTransform* q = questionRoot.Get())
        m_questionSlide = engine::Ref<engine::Tween>(engine::Tweens::AnchorPos(*q, at, kSlideSeconds));
    if (engine::RectTransform* c = clueRoot.Get())
        m_clueSlide = engine::Ref<engine::Tween>(engine::Tweens::AnchorPos(*c, at, kSlideSeconds));
    AfterViewChange();
}

void UINoteBookViewerTween::KillSlides() {
    // Kills by panel, so the handles below only need clearing.
    if (engine::RectTransform* q = questionRoot.Get()) engine::Tweens::Kill(*q);
    if (engine::RectTransform* c = clueRoot.Get()) engine::Tweens::Kill(*c);
    m_questionSlide.Reset();
    m_clueSlide.Reset();
}

void UINoteBookViewerTween::AfterViewChange() {
    HidePageBtn();
    NoteBookManager& notebook = NoteBookManager::Instance();
    // Set ahead of the early return below, so the manager learns the view even when there is no
    // controller button manager.
    notebook.viewPage = count;
    UINoteBookQuestion* question = notebook.notebookQuestion.Get();
    ButtonsManagerNoteBook* pad = question ? question->btnMgrNotebook.Get() : nullptr;
    if (!pad) return;
    pad->InitChoiseButtons(count);
    pad->RefreshHints(engine::Controllers::activeDevice().isPlayStationStyle(), count);
}

void UINoteBookViewerTween::HidePageBtn() {
    // Only usability changes: the left arrow is off at view 0, the right one at view 2, and both
    // work on the posting view.
    if (UIButtonChoose* l = left.Get()) l->canUse = count != kQuestionView;
    if (UIButtonChoose* r = right.Get()) r->canUse = count != kClueView;
}

void UINoteBookViewerTween::OnEnable() {
    touchState = false;
    // Drops a wait left from an earlier enable, which could otherwise open the gate before a full
    // second has passed since this one.
    engine::Routines::Stop(m_touchGate);
    m_touchGate = engine::Routines::Start(owner(), IE_SetTouchState(), true);
}

void UINoteBookViewerTween::OnDisable() {
    touchState = false;
}

engine::Routine UINoteBookViewerTween::IE_SetTouchState() {
    co_await engine::WaitSeconds(kTouchGateSeconds);
    touchState = true;
}

void UINoteBookViewerTween::Update() {
    // A second finger spoils the swipe: without this, lifting the fingers one by one would end a
    // one-finger touch that began as part of a pinch and turn the page.
    if (engine::Input::touchCount() > 1) m_swipeFinger = kNoFinger;
    // A touch that begins while the gate is shut is not recorded here, so lifting it after the
    // gate opens does not count as its swipe.
    if (engine::Input::touchCount() != 1 || count == kPostingView || !touchState) return;
    const engine::Input::Touch* touch = engine::Input::GetTouch(0);
    if (!touch) return;
    if (touch->phase == engine::Input::TouchPhase::Began) {
        touchPos1 = touch->position;
        m_swipeFinger = touch->fingerId;
    }
    // Only the finger whose start was recorded may finish the swipe; otherwise touchPos1 would
    // belong to another touch.
    if (touch->phase != engine::Input::TouchPhase::Ended || touch->fingerId != m_swipeFinger) return;
    m_swipeFinger = kNoFinger;
    touchPos2 = touch->position;
    // Positive means the finger went left: 800 to 550 gives 250, over the 200 limit, and goes from
    // view 0 to 2. Exactly 200 does nothing.
    const float d = touchPos1.x - touchPos2.x;
    if (d < -kSwipeDistance && count != kQuestionView)
        ChangePage(-2);
    else if (d > kSwipeDistance && count != kClueView)
        ChangePage(2);
}

void UINoteBookViewerTween::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("left", left);
    f.Bind("right", right);
    RegisterMethod("PageLeft", [this] { PageLeft(); });
    RegisterMethod("PageRight", [this] { PageRight(); });
}

} // namespace game
