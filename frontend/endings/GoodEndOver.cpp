/*
 * Runs the credits from a single start: Begin sets the clocks to normal speed, changes the music
 * and starts the title fade, the staff roll and the slideshow side by side. The slideshow
 * coroutine alone decides when the credits end, by calling Close after the last picture. It shares
 * the picture index, the timer and the last shown picture with ShowPicture and Close.
 */
#include "frontend/endings/GoodEndOver.h"

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/sound/SoundManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

float AlphaOf(engine::Graphic& graphic) {
    return graphic.color().a;
}
void SetAlpha(engine::Graphic& graphic, float alpha) {
    graphic.color(graphic.color().WithAlpha(alpha));
}
engine::Tween& Fade(engine::Graphic& graphic, float alpha, float seconds) {
    return engine::Tweens::To(graphic, AlphaOf, SetAlpha, alpha, seconds);
}

} // namespace

void GoodEndOver::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    // List order is showing order. A number missing from the template keeps the default from the
    // class.
    f.BindList("cgs", cgs);
    cgtime = f.Float("cgtime", cgtime);
    cgFadeTime = f.Float("cgFadeTime", cgFadeTime);
    f.Bind("cgMask", cgMask);
    f.Bind("title", title);
    f.Bind("staffRoot", staffRoot);
    alltime = f.Float("alltime", alltime);
    f.Bind("blackMask", blackMask);
    f.Bind("back", back);
}

void GoodEndOver::Awake() {
    // The closing panel's way out: the over-mask's choice 0, back to the title.
    RegisterMethod("BackTitle", [] {
        if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->GameOver(0);
    });
}

void GoodEndOver::OnEnable() {
    // Being hidden and enabled again must not restart the music and the slideshow.
    if (m_started) return;
    m_started = true;
    Begin();
}

void GoodEndOver::Begin() {
    engine::Time::timeScale(1.0f);
    engine::Tweens::globalTimeScale(1.0f);
    CallManager& call = CallManager::Instance();
    call.StopBGM();
    SoundManager::Instance().ShutSFX();
    call.PlayBGM(kMusic);

    id = -1;
    // Starting with a full timer makes the first check after the wait show picture 0 at once.
    t = cgtime;
    state = true;
    if (engine::Graphic* picture = title.Get()) {
        SetAlpha(*picture, 0.0f);
        Fade(*picture, 1.0f, kTitleFade).SetDelay(kTitleDelay);
    }
    engine::Routines::Start(owner(), IE_Slideshow());
    if (engine::RectTransform* roll = staffRoot.Get())
        engine::Tweens::AnchorPos3D(*roll, kStaffEnd, alltime).SetEase(engine::Ease::Linear).SetDelay(kStaffDelay);
}

engine::Routine GoodEndOver::IE_Slideshow() {
    co_await engine::WaitSeconds(kFirstWait);
    while (state) {
        t += engine::Time::deltaTime();
        if (t >= cgtime) {
            t = 0.0f;
            ++id;
            // With an empty list id 0 already reaches the size 0, so the close follows directly.
            if (id >= static_cast<int>(cgs.size())) {
                state = false;
                Close();
                co_return;
            }
            ShowPicture(id);
        }
        co_await engine::WaitFrames(1);
    }
}

void GoodEndOver::ShowPicture(int index) {
    if (engine::SceneObject* last = lastCG.Get()) last->SetActive(false);
    engine::RectTransform* picture = cgs[static_cast<size_t>(index)].Get();
    // An entry without a picture clears the reference, so neither the next picture nor Close works
    // on an older one; its time slot still passes.
    lastCG = picture ? engine::Ref<engine::SceneObject>(&picture->owner()) : engine::Ref<engine::SceneObject>{};
    if (picture) {
        picture->owner().SetActive(true);
        picture->anchoredPosition3D({0, 0, 0});
        engine::Tweens::AnchorPos(*picture, {kDriftX, 0}, cgtime);
    }
    if (engine::Image* mask = cgMask.Get()) {
        // The previous picture's cover tweens have to end before new ones take over the same
        // alpha.
        engine::Tweens::Kill(*mask, true);
        Fade(*mask, 0.0f, cgFadeTime);
        // The cover returns just in time: with 5 s per picture and a 0.5 s fade it starts at 4.5
        // s.
        Fade(*mask, 1.0f, cgFadeTime).SetDelay(cgtime - cgFadeTime);
    }
}

void GoodEndOver::Close() {
    CallManager::Instance().StopBGM();
    if (engine::SceneObject* last = lastCG.Get()) last->SetActive(false);
    engine::Image* mask = blackMask.Get();
    // Without a mask there is nothing to fade, but the panel still has to appear, as it holds the
    // way out.
    if (!mask) {
        if (engine::CanvasGroup* panel = back.Get()) panel->owner().SetActive(true);
        return;
    }
    mask->owner().SetActive(true);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.Append(Fade(*mask, 1.0f, kCloseFade));
    // Runs while the screen is fully black, so the panel is already in place when the mask clears.
    seq.AppendCallback([this] {
        if (engine::CanvasGroup* panel = back.Get()) panel->owner().SetActive(true);
    });
    seq.Append(Fade(*mask, 0.0f, kCloseFade));
    seq.SetTarget(*mask);
}

} // namespace game
