/*
 * Shows a badge's new-item marker and moves it between the button's resting and raised looks as
 * the pointer enters and leaves. Show decides whether the marker is visible; the pointer handlers
 * only move a visible one.
 */
#include "framework/ui/UIPopupItem.h"

#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/ui/ForgedLayer.h"

namespace game {

void UIPopupItem::Init() {
    UIItem::Init();
    // A badge starts without a marker until someone calls Show.
    Show(false, 0);
}

void UIPopupItem::Show(bool state, int num) {
    engine::SceneObject* marker = go_new.Get();
    if (!marker) return;
    marker->SetActive(state);
    if (!state) return;
    // 99 is written as "99", 100 as "99+".
    if (engine::Text* count = text.Get()) count->text(num >= kShownLimit ? "99+" : std::to_string(num));
    if (engine::SceneObject* resting = oriLayer.Get(); resting && resting->activeSelf()) MoveMarkerTo(*resting);
}

void UIPopupItem::PointerEnter() {
    UIButtonChoose::PointerEnter();
    engine::SceneObject* marker = go_new.Get();
    ForgedLayer* raised = forgeLayer.Get();
    // Tested after the base handler, so any change it makes to the looks is already seen.
    if (!marker || !oriLayer || !raised || !marker->activeSelf() || !raised->owner().activeSelf()) return;
    MoveMarkerTo(raised->owner());
}

void UIPopupItem::PointerExit() {
    UIButtonChoose::PointerExit();
    engine::SceneObject* marker = go_new.Get();
    engine::SceneObject* resting = oriLayer.Get();
    if (!marker || !resting || !marker->activeSelf() || !resting->activeSelf()) return;
    MoveMarkerTo(*resting);
}

void UIPopupItem::MoveMarkerTo(engine::SceneObject& look) {
    engine::SceneObject* marker = go_new.Get();
    if (!marker || look.childCount() == 0) return;
    engine::SceneObject* last = look.GetChild(look.childCount() - 1);
    // When the marker is itself the last child, moving it would make it its own parent.
    if (!last || last == marker) return;
    marker->SetParent(last, true);
    engine::Vec3 p = marker->transform().localPosition();
    // Only the depth is reset; x and y stay as SetParent left them.
    p.z = 0;
    marker->transform().localPosition(p);
}

void UIPopupItem::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    f.Bind("go_new", go_new);
    f.Bind("text", text);
}

} // namespace game
