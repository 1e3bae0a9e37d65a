/*
 * Drives the question panels through one dissolve value on a shared material, where 0 is dissolved
 * away and 1 is fully shown. ReadFields takes the material, panels and click calls from the
 * template; OnTemplateReady then hands the material to the graphics and registers the calls by
 * method name. Delayed steps reach the screen and its objects through Refs, so they skip whatever
 * has gone by the time they run.
 */
#include "frontend/lobby/OverGameSelect.h"

#include "engine/assets/EngineComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "framework/util/Extensions.h"
#include "frontend/settings/GameSettingManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// An unset or destroyed reference is ignored, so the panels and the input mask are optional.
void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

} // namespace

void OverGameSelect::Init() {
    owner().SetActive(true);
    // Set at once so that the dissolve below starts from 0, even if an earlier showing left the
    // material at 1.
    if (mat) mat->SetFloat(kDissolve, 0.0f);
    if (engine::Image* cover = fadeMask.Get()) {
        cover->owner().SetActive(true);
        engine::Tweens::Fade(*cover, 0.0f, kOpenFade).OnComplete([ref = engine::Ref<engine::Image>(cover)] {
            // The cover is switched off once it is transparent, not merely left at alpha 0.
            if (engine::Image* done = ref.Get()) done->owner().SetActive(false);
        });
    }
    if (mat) engine::Tweens::MaterialFloat(owner(), mat, kDissolve, 1.0f, kOpenDissolve);
    StartShake();
}

void OverGameSelect::StartShake() {
    for (const engine::Ref<engine::Transform>& ref : targets)
        if (engine::Transform* target = ref.Get()) TransformExtension::DOPunchShake(target, 10.0f, 3.0f, {1, 1, 1});
}

// Kill is given the transform, not one particular tween, so the shake needs no stored handle.
void OverGameSelect::StopShake() {
    for (const engine::Ref<engine::Transform>& ref : targets)
        if (engine::Transform* target = ref.Get()) engine::Tweens::Kill(*target);
}

// The steps run one after another and take 0.8 + 0.05 + 0.8 = 1.65 s. Without a material both
// dissolves drop out and the swap takes only the 0.05 s gap. The input mask is on from the first
// step to the last, which covers the time when lastOne is changing.
void OverGameSelect::BTN_NextQuestion(engine::SceneObject& go) {
    CallManager::Instance().PlayMenuSFX(kSwapSound);
    const engine::Ref<OverGameSelect> self(this);
    const engine::Ref<engine::SceneObject> next(go);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.SetTarget(owner());
    seq.AppendCallback([self] {
        if (OverGameSelect* screen = self.Get()) SetActive(screen->mask, true);
    });
    if (mat) seq.Append(engine::Tweens::MaterialFloat(owner(), mat, kDissolve, 0.0f, kSwapDissolve));
    seq.AppendCallback([self] {
        // lastOne is read when this step runs, not at the click. Since it goes off before the next
        // panel goes on, a click for the panel already shown still ends with it visible.
        if (OverGameSelect* screen = self.Get()) SetActive(screen->lastOne, false);
    });
    seq.AppendInterval(kSwapGap);
    seq.AppendCallback([self, next] {
        OverGameSelect* screen = self.Get();
        if (!screen) return;
        SetActive(next, true);
        screen->lastOne = next;
    });
    if (mat) seq.Append(engine::Tweens::MaterialFloat(owner(), mat, kDissolve, 1.0f, kSwapDissolve));
    seq.AppendCallback([self] {
        if (OverGameSelect* screen = self.Get()) SetActive(screen->mask, false);
    });
}

void OverGameSelect::BTN_OpenSecoundContent(bool state) {
    GameSettingManager::Instance().secoundContent(state);
}

void OverGameSelect::GameStart() {
    owner().SetActive(false);
    StopShake();
    CallManager::Instance().CallOverMask(0.0f, 2.0f);
    CallManager::Instance().CallDay(kFirstDay);
}

void OverGameSelect::ReadFields(const engine::TemplateFields& f) {
    mat = engine::ReadMaterial(f, "mat", nullptr);
    f.Bind("lastOne", lastOne);
    f.Bind("mask", mask);
    f.Bind("fadeMask", fadeMask);
    f.BindList("targets", targets);
    f.BindList("dissolved", dissolved);
    // "next": [{"method": "Next2", "panel": "Panels/Q2"}]: a click call that shows that panel.
    const std::vector<engine::TemplateFields> calls = f.FieldsList("next");
    // Sized once before the loop, so the panel references given to Bind are not moved by the
    // vector growing.
    m_next.assign(calls.size(), NextCall{});
    for (size_t i = 0; i < calls.size(); ++i) {
        m_next[i].method = calls[i].String("method");
        calls[i].Bind("panel", m_next[i].panel);
    }
}

void OverGameSelect::OnTemplateReady() {
    // All these graphics share the one material, so a single tween on it dissolves them together.
    for (const engine::Ref<engine::Graphic>& ref : dissolved)
        if (engine::Graphic* graphic = ref.Get()) graphic->material(mat);
    // Each handler keeps its own copy of the panel reference and looks it up at the click; a panel
    // that is gone by then makes the click do nothing.
    for (const NextCall& call : m_next)
        RegisterMethod(call.method, [this, panel = call.panel] {
            if (engine::SceneObject* go = panel.Get()) BTN_NextQuestion(*go);
        });
    RegisterMethod("SecoundContentOn", [this] { BTN_OpenSecoundContent(true); });
    RegisterMethod("SecoundContentOff", [this] { BTN_OpenSecoundContent(false); });
    RegisterMethod("GameStart", [this] { GameStart(); });
}

} // namespace game
