/*
 * Runs the smoke overlay: Show puts the pictures back to their starting colours and starts a timed
 * routine that fades them and then switches the object off. A second Show during a run stops the
 * old routine and kills the tweens on the smoke and the veil, so two runs do not mix. The pictures
 * are bound from the template, and a missing one is passed over.
 */
#include "stage/chat/ChatSmokeExpresion.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr engine::Color kClear{0, 0, 0, 0};

} // namespace

int ChatSmokeExpresion::BackgroundFor(int stage) {
    if (stage >= 0 && stage <= 2) return 3;
    if (stage == 3) return 4;
    if (stage == 4) return 6;
    return 0;
}

void ChatSmokeExpresion::Show() {
    owner().SetActive(true);
    CallManager& call = CallManager::Instance();
    call.PlaySFX(kSound, false);
    const CalendarManager* calendar = CalendarManager::HasInstance() ? &CalendarManager::Instance() : nullptr;
    if (calendar && calendar->calendarData)
        if (const int change = BackgroundFor(calendar->calendarData->currentStageNum)) call.BGChange(change);
    if (engine::Image* veil = bg.Get()) {
        // A fade left from an earlier run would go on overwriting the colour set here, so it is
        // killed first.
        engine::Tweens::Kill(*veil);
        veil->color({0, 0, 0, kVeilAlpha});
    }
    for (const engine::Ref<engine::Image>& ref : images)
        if (engine::Image* smoke = ref.Get()) {
            engine::Tweens::Kill(*smoke);
            smoke->color({1, 1, 1, 1});
        }
    if (engine::Image* light = lightImage.Get()) light->color({1, 1, 1, 1});
    // Stopped before the handle is overwritten; otherwise the old routine would switch the overlay
    // off in the middle of the new run.
    engine::Routines::Stop(m_show);
    MonoCenter* hub = MonoCenter::Instance.Get();
    m_show = engine::Routines::Start(hub ? hub->owner() : owner(), IE_Show(engine::Ref<ChatSmokeExpresion>(this)));
}

// The overlay may be destroyed during a wait, so the reference is resolved again after each one.
// Counted from Show, the smoke fades from 3.0 to 3.5 s, the veil from 3.3 to 3.8 s, and the object
// goes off at 4.3 s.
engine::Routine ChatSmokeExpresion::IE_Show(engine::Ref<ChatSmokeExpresion> self) {
    co_await engine::WaitSeconds(kHold);
    if (ChatSmokeExpresion* overlay = self.Get())
        for (const engine::Ref<engine::Image>& ref : overlay->images)
            if (engine::Image* smoke = ref.Get()) engine::Tweens::ColorTo(*smoke, kClear, kSmokeFade);
    co_await engine::WaitSeconds(kGap);
    if (ChatSmokeExpresion* overlay = self.Get())
        if (engine::Image* veil = overlay->bg.Get()) engine::Tweens::ColorTo(*veil, kClear, kVeilFade);
    co_await engine::WaitSeconds(kLinger);
    if (ChatSmokeExpresion* overlay = self.Get()) overlay->owner().SetActive(false);
}

void ChatSmokeExpresion::ReadFields(const engine::TemplateFields& f) {
    f.Bind("bg", bg);
    f.BindList("images", images);
    f.Bind("lightImage", lightImage);
}

} // namespace game
