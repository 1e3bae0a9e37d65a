/*
 * Plays a row of splash cards, then copies the game data, while the lobby scene loads in the
 * background with its activation held back. ShowNext is the hub: it starts the card at
 * currentSplashNum, and that card's fade-out raises the number and calls ShowNext again, until no
 * card is left and the copy begins. CopyDone sets splashOver, which IE_LoadMain polls before it
 * lets the lobby in. Tween callbacks reach the cards through a driver reference and an index,
 * never a kept pointer. A separate panel class fades its information group in and out.
 */
#include "frontend/lobby/SplashAnimation.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "framework/data/LoadGameData.h"

namespace game {

void SingleSplash::Init(SplashAnimation& driver, int index) {
    animation = engine::Ref<SplashAnimation>(driver);
    num = index;
}

namespace {

// The card `index` of a driver that may be gone by the time a tween callback runs.
SingleSplash* Card(const engine::Ref<SplashAnimation>& driver, int index) {
    // A gone driver or an index out of range gives null, and the callers below then do nothing.
    SplashAnimation* splash = driver.Get();
    if (!splash || index < 0 || static_cast<size_t>(index) >= splash->splashs.size()) return nullptr;
    return &splash->splashs[static_cast<size_t>(index)];
}

} // namespace

engine::Routine SingleSplash::IE_Play(float time) {
    co_await engine::WaitSeconds(time);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    group->owner().SetActive(true);
    // Zeroed in the same step that switches the card on, so it is not seen at its old alpha before
    // the fade.
    group->alpha(0.0f);
    playState = 2;
    const engine::Ref<SplashAnimation> driver = animation;
    const int index = num;
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Fade(*group, 1.0f, transTime).OnComplete([driver, index] {
        if (SingleSplash* card = Card(driver, index)) card->playState = 1;
    }));
    seq.AppendInterval(showTime);
    seq.SetTarget(*group);
    seq.OnKill([driver, index] {
        if (SingleSplash* card = Card(driver, index)) card->playState = -1;
    });
    seq.OnComplete([driver, index] {
        SingleSplash* card = Card(driver, index);
        engine::CanvasGroup* cardGroup = card ? card->canvasGroup.Get() : nullptr;
        if (!cardGroup) return;
        // The fade-out is a tween of its own, outside the sequence, so ending the sequence early
        // in Skip still leaves it to run its full transTime.
        engine::Tweens::Fade(*cardGroup, 0.0f, card->transTime).OnComplete([driver, index] {
            SingleSplash* done = Card(driver, index);
            if (!done) return;
            done->playState = -2;
            // Copied before ShowNext, so that nothing after that call reads through done.
            const engine::Ref<engine::CanvasGroup> finished = done->canvasGroup;
            if (SplashAnimation* splash = driver.Get()) {
                // Raised before ShowNext reads it: with three cards the step from 2 to 3 passes
                // the end and starts the copy.
                ++splash->currentSplashNum;
                splash->ShowNext(); // may start the copy; the card goes away only after
            }
            if (engine::CanvasGroup* g = finished.Get()) g->owner().SetActive(false);
        });
    });
    se = engine::Ref<engine::Tween>(seq);
}

// With transTime 0.5 and showTime 1, a call 0.5 s into the hold completes the sequence, whose
// callback starts the fade-out, and returns 0.5. playState is then -1, so a second call returns 0.
float SingleSplash::Skip() {
    if (playState != 1) return 0.0f;
    if (engine::Tween* seq = se.Get()) seq->Kill(true);
    return transTime;
}

void SplashAnimation::ReadFields(const engine::TemplateFields& f) {
    const std::vector<engine::TemplateFields> cards = f.FieldsList("splashs");
    // Sized in one go before the references are bound, so no later growth moves the entries.
    splashs.assign(cards.size(), SingleSplash{});
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i].Bind("canvasGroup", splashs[i].canvasGroup);
        splashs[i].transTime = cards[i].Float("transTime", 0.5f);
        splashs[i].showTime = cards[i].Float("showTime", 1.0f);
    }
    f.Bind("loadGameData", loadGameData);
    skipTime = f.Float("skipTime", 0.5f);
}

void SplashAnimation::Play() {
    // Must come before ShowNext: IE_Play copies animation and num into its callbacks, and with an
    // empty driver reference they would neither change playState nor reach the next card.
    for (size_t i = 0; i < splashs.size(); ++i)
        splashs[i].Init(*this, static_cast<int>(i));
    engine::Application::SetTargetFrameRate(kFrameRate);
    engine::Cursor::visible(false);
    engine::Application::SetScreenSleep(false);
    currentSplashNum = 0;
    ShowNext();
    engine::Routines::Start(owner(), IE_LoadMain());
}

void SplashAnimation::ShowNext() {
    const size_t next = static_cast<size_t>(currentSplashNum);
    if (currentSplashNum >= 0 && next < splashs.size() && splashs[next].canvasGroup) {
        engine::Routines::Start(owner(), splashs[next].IE_Play(skipTime));
        return;
    }
    LoadGameData* loader = loadGameData.Get();
    // Without a loader nothing would report, so the splash is finished here; otherwise IE_LoadMain
    // would wait for ever.
    if (!loader) {
        engine::Log::Error("SplashAnimation: no data copy in the splash; the lobby opens on the previous copy");
        CopyDone();
        return;
    }
    // A true result is taken as a copy that is already done. If the callback reports as well, the
    // splashOver check in CopyDone drops the second call.
    if (loader->CopyDatas([ref = engine::Ref<SplashAnimation>(this)] {
            if (SplashAnimation* self = ref.Get()) self->CopyDone();
        }))
        CopyDone();
}

void SplashAnimation::CopyDone() {
    if (splashOver) return;
    // Runs before the flag is set, so its work is in place when IE_LoadMain sees splashOver.
    if (afterCopy) afterCopy();
    splashOver = true;
}

engine::Routine SplashAnimation::IE_LoadMain() {
    std::shared_ptr<engine::SceneManager::AsyncLoad> load = engine::SceneManager::LoadSceneAsync(kLobbyScene, false);
    if (!load) co_return;
    while (!splashOver)
        co_await engine::WaitFrames(1);
    load->allowSceneActivation(true);
}

void AgeInfo::ShowMainInfo() {
    engine::CanvasGroup* group = mainInfo.Get();
    if (!group) return;
    // Ends a fade-out still running. If the panel is reopened 0.2 s into a close, the old fade
    // would otherwise finish 0.3 s later and switch the panel off.
    engine::Tweens::Kill(*group);
    group->alpha(0.0f);
    group->owner().SetActive(true);
    engine::Tweens::Fade(*group, 1.0f, kFade);
}

void AgeInfo::CloseMainInfo() {
    engine::CanvasGroup* group = mainInfo.Get();
    if (!group) return;
    engine::Tweens::Kill(*group);
    // The object stays active until the fade ends, since switching it off now would hide the panel
    // at once.
    engine::Tweens::Fade(*group, 0.0f, kFade).OnComplete([ref = engine::Ref<engine::CanvasGroup>(group)] {
        if (engine::CanvasGroup* done = ref.Get()) done->owner().SetActive(false);
    });
}

void AgeInfo::OnTemplateReady() {
    RegisterMethod("ShowMainInfo", [this] { ShowMainInfo(); });
    RegisterMethod("CloseMainInfo", [this] { CloseMainInfo(); });
}

} // namespace game
