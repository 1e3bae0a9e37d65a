/*
 * Prepares a chat background's pictures for display and drives their wipe. InitBGModule comes
 * first, since it makes the material copy that Scroll animates; without that copy Scroll only
 * records its target. Event calls pass straight to the template's script when it has one.
 */
#include "stage/presenter/ChatBackGroundModule.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/scenes/BackGroundEvent.h"

namespace game {
namespace {

// Depth 100 (the stage plane) scales by this much, so that a tilted or shaken camera sees no edge.
constexpr float kDepthScale = 1.06f / 100.0f;

} // namespace

void ChatBackGroundModule::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.BindList("images", images);
    matOri = engine::ReadMaterial(f, "matOri", nullptr);
    state = f.Bool("state", false);
    moveOffset = f.Float("moveOffset", 0.0f);
    outline = f.Bool("outline", false);
    f.Bind("backGroundEvent", backGroundEvent);
}

void ChatBackGroundModule::InitBGModule(int layer) {
    if (CameraManager::HasInstance()) CameraManager::Instance().SetParallaxLevel(moveOffset);
    if (ChatManager::HasInstance())
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get()) stage->ShowOutline(outline);
    // Comes before the `state` return, because templates stored arranged need the wipe material
    // too.
    if (matOri) GiveWipeMaterial();
    if (state) return;
    ScaleByDepth();
    SortChildren(layer);
}

void ChatBackGroundModule::GiveWipeMaterial() {
    // Cloned once and kept, so a repeated arrangement reuses the copy. Pictures that already have
    // a material keep it and take no part in the wipe.
    if (!m_mat) m_mat = matOri->Clone();
    for (const engine::Ref<engine::Image>& ref : images)
        if (engine::Image* image = ref.Get(); image && !image->material()) image->material(m_mat);
    // Set on every arrangement, since an earlier Scroll may have left the shared copy partly
    // wiped.
    m_mat->SetFloat("_Fill", 1.0f);
}

void ChatBackGroundModule::ScaleByDepth() {
    for (const engine::Ref<engine::Image>& ref : images) {
        engine::Image* image = ref.Get();
        if (!image) continue;
        // Depth 100 gives a scale of 1.06, depth 200 gives 2.12; the 6 % is the spare edge.
        const float d = image->transform().position().z * kDepthScale;
        image->transform().localScale({d, d, 0});
    }
}

// Children without a canvas use up no number: with layer 10 and canvases on the first and third
// child, they get 11 and 12. Returns the next free offset, here 3.
int ChatBackGroundModule::SortChildren(int layer) {
    int k = 1;
    for (size_t i = 0; i < owner().childCount(); ++i) {
        engine::Canvas* canvas = owner().GetChild(i)->GetComponent<engine::Canvas>();
        if (!canvas) continue;
        canvas->overrideSorting(true);
        canvas->sortingOrder(layer + k);
        ++k;
    }
    return k;
}

void ChatBackGroundModule::Scroll(float toAngle, float toValue, int time) {
    // Stored before the material check, so a save gets the target even when nothing can be
    // animated, and gets the end value while the wipe still runs.
    value = toValue;
    angle = toAngle;
    if (!m_mat) return;
    m_mat->SetFloat("_Angle", toAngle);
    // `time` is in milliseconds, the tween takes seconds: 1500 becomes 1.5.
    engine::Tweens::MaterialFloat(owner(), m_mat, "_Fill", toValue, time / 1000.0f);
}

void ChatBackGroundModule::GetParticleSystems(std::vector<engine::ParticleSystem*>& out) const {
    owner().GetComponentsInChildren(out, true);
}

int ChatBackGroundModule::GetEventTime(int id) const {
    const BackGroundEvent* script = backGroundEvent.Get();
    return script ? script->GetEventTime(id) : 0;
}

void ChatBackGroundModule::TriggerEvent(int id) {
    if (BackGroundEvent* script = backGroundEvent.Get()) script->TriggerEvent(id);
}

} // namespace game
