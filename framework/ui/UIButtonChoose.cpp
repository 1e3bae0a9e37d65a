/*
 * Turns pointer events into a button's look and action. The Pointer methods first check canUse and
 * isSelected, then call the Mouse methods, which swap the picture and raise or lower the forged
 * layer. isSelected is shared with the group, whose Select sets it and calls MouseExite on the
 * button that loses it. Click listeners from a template are only stored by ReadFields;
 * OnTemplateReady turns them into clickEvent handlers.
 */
#include "framework/ui/UIButtonChoose.h"

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "framework/util/Extensions.h"
#include "story/script/CallManager.h"

namespace game {

UIButtonChooseGroup* UIButtonChoose::group() const {
    return m_group.Get();
}

void UIButtonChoose::group(UIButtonChooseGroup* value) {
    m_group = engine::Ref<UIButtonChooseGroup>(value);
}

void UIButtonChoose::Awake() {
    KeepRestingPicture();
}

// Decides whether hovering swaps pictures, so hovertexture must be set before this runs. Without
// one, hoverSwitch goes off and image is not looked up.
void UIButtonChoose::KeepRestingPicture() {
    if (!hovertexture) {
        hoverSwitch = false;
        return;
    }
    if (!image) image = engine::Ref<engine::Image>(GameExtension::GetImage(&owner()));
    // Kept once: a button made hidden keeps it from its template, before any hover could swap it.
    if (engine::Image* img = image.Get(); img && !oritexture) oritexture = img->sprite();
}

void UIButtonChoose::OnEnable() {
    if (!isSelected) return;
    // The order matters: MouseClick puts the hover picture on a grouped button, the next call
    // swaps the forged layer in, and the last flattens it, since raising it also calls Up.
    MouseClick();
    SeForgeLayertState(true);
    if (ForgedLayer* layer = forgeLayer.Get()) layer->Down();
}

void UIButtonChoose::OnDisable() {
    engine::SceneObject* resting = oriLayer.Get();
    // Without a resting look there is nothing to show in place of the forged layer, so that layer
    // is left alone.
    if (!resting) return;
    resting->SetActive(true);
    if (ForgedLayer* layer = forgeLayer.Get()) layer->owner().SetActive(false);
}

void UIButtonChoose::PointerEnter() {
    if (!canUse || isSelected) return;
    UIItem::PointerEnter();
    MouseEnter();
}

void UIButtonChoose::PointerExit() {
    if (!canUse || isSelected) return;
    UIItem::PointerExit();
    MouseExite();
}

void UIButtonChoose::PointerClick() {
    // Checked once, at the start: a listener or action that changes canUse or isSelected does not
    // stop the rest of this click.
    if (!canUse || isSelected) return;
    clickEvent.Invoke();
    if (action) {
        CallManager::Instance().PlayMenuSFX(kClickSound);
        // Copied: the action may replace itself (a badge rebinding its module).
        const std::function<void()> run = action;
        run();
    }
    UIItem::PointerClick();
    MouseClick();
}

void UIButtonChoose::PointerDown() {
    if (!canUse || isSelected) return;
    if (ForgedLayer* layer = forgeLayer.Get()) layer->Down();
}

void UIButtonChoose::PointerUp() {
    if (!canUse || isSelected) return;
    if (ForgedLayer* layer = forgeLayer.Get()) layer->Up();
}

void UIButtonChoose::MouseEnter() {
    if (hoverSwitch) ShowPicture(hovertexture);
    SeForgeLayertState(true);
}

void UIButtonChoose::MouseExite() {
    if (hoverSwitch) ShowPicture(oritexture);
    SeForgeLayertState(false);
}

void UIButtonChoose::MouseClick() {
    if (UIButtonChooseGroup* g = group()) {
        // Select sets isSelected before the layer is lowered below, so a grouped button is
        // flattened but keeps its forged layer showing.
        g->Select(this);
        // A button without a hover picture keeps its picture, selected or not.
        if (hovertexture) ShowPicture(hovertexture);
    } else if (hoverSwitch) {
        // Outside a group nothing stays selected, so the click returns to the resting picture even
        // with the pointer still over the button.
        ShowPicture(oritexture);
    }
    SeForgeLayertState(false);
}

void UIButtonChoose::SeForgeLayertState(bool state) {
    ForgedLayer* layer = forgeLayer.Get();
    if (!layer) return;
    engine::SceneObject* raised = &layer->owner();
    engine::SceneObject* resting = oriLayer.Get();
    if (state) {
        // The two looks are swapped only when both exist; without oriLayer the forged layer just
        // moves up and down in place.
        if (!raised->activeSelf() && resting) {
            raised->SetActive(true);
            resting->SetActive(false);
        }
        layer->Up();
        return;
    }
    if (!isSelected && raised->activeSelf() && resting) {
        raised->SetActive(false);
        resting->SetActive(true);
    }
    layer->Down();
}

void UIButtonChoose::ShowPicture(const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Image* img = image.Get();
    if (!img || img->sprite() == sprite) return;
    img->sprite(sprite);
}

// Runs the first method with the given name, going through the target's behaviours in order, and
// then stops. A target that is gone is skipped silently, while an unknown name is logged.
void UIButtonChoose::RunClickCall(const ClickCall& call) {
    engine::SceneObject* target = call.target.Get();
    if (!target) return;
    std::vector<engine::Behaviour*> behaviours;
    target->GetComponents(behaviours);
    for (engine::Behaviour* b : behaviours)
        for (const auto& [name, method] : b->methodsForInvoke())
            if (name == call.method) {
                method();
                return;
            }
    engine::Log::Warning("UIButtonChoose: no method '" + call.method + "' on " + target->Path() + "; click skipped");
}

void UIButtonChoose::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("buttonContent", buttonContent);
    hovertexture = f.Sprite("hovertexture");
    f.Bind("forgeLayer", forgeLayer);
    f.Bind("oriLayer", oriLayer);
    isSelected = f.Bool("isSelected", false);
    canUse = f.Bool("canUse", true);
    f.Bind("image", image);
    hoverSwitch = f.Bool("hoverSwitch", true);
    // "clickEvent": [{"target": "Path", "method": "Name"}, ...]: registered methods run on click.
    const std::vector<engine::TemplateFields> calls = f.FieldsList("clickEvent");
    // Sized in full before the first Bind, so the references handed to Bind are not moved by the
    // vector growing.
    m_clickCalls.assign(calls.size(), ClickCall{});
    for (size_t i = 0; i < calls.size(); ++i) {
        calls[i].Bind("target", m_clickCalls[i].target);
        m_clickCalls[i].method = calls[i].String("method");
    }
}

void UIButtonChoose::OnTemplateReady() {
    KeepRestingPicture();
    // Each handler holds its own copy of the call. Handlers are appended, so running this twice
    // would make each call run twice per click.
    for (const ClickCall& call : m_clickCalls)
        clickEvent += [call] { RunClickCall(call); };
}

} // namespace game
