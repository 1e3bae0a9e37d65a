/*
 * Turns a click on a button into the manager's navigation position, and tells the manager whether
 * an item counts as hidden. The pointer handler filters by pointer id and passes on to
 * PointerClick, which a manager's confirm step also calls directly. The manager must have filled
 * btnmgr first, because without it a click has no effect here.
 */
#include "framework/input/ButtonItem.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "framework/input/ButtonsManager.h"

namespace game {

void ButtonItem::Awake() {
    rect = engine::Ref<engine::RectTransform>(owner().rectTransform());
}

void ButtonItem::PointerClick() {
    ButtonsManager* manager = btnmgr.Get();
    if (!manager) return;
    // The list decides: an item left out of it can still sound, but never becomes the place a
    // controller move starts from.
    const auto& items = manager->canUseButons;
    if (std::find(items.begin(), items.end(), engine::Ref<ButtonItem>(this)) != items.end())
        manager->currentBtn = engine::Ref<ButtonItem>(this);
    ButtonsManager::PlayMenuSound(manager->clickSFXID);
}

bool ButtonItem::IsHidden() const {
    const engine::SceneObject& object = owner();
    if (!object.activeSelf()) return true;
    // Only the direct parent is looked at, so an inactive grandparent does not make the item
    // hidden.
    const engine::SceneObject* parent = object.parent();
    return parent && !parent->activeSelf();
}

void ButtonItem::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.pointerId == 0) PointerClick();
}

void ButtonItem::OnPointerEnter(engine::PointerEventData&) {}

void ButtonItem::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("selectUp", selectUp);
    f.Bind("selectDown", selectDown);
    f.Bind("selectLeft", selectLeft);
    f.Bind("selectRight", selectRight);
    f.Bind("selectUpLeft", selectUpLeft);
    f.Bind("selectUpRight", selectUpRight);
    f.Bind("selectDownLeft", selectDownLeft);
    f.Bind("selectDownRight", selectDownRight);
    f.Bind("btnmgr", btnmgr);
}

} // namespace game
