/*
 * Shows or hides the registered settings buttons together, and holds the general left click off
 * while the pointer is over a button's item.
 */
#include "frontend/settings/UIGameSettingPopup.h"

#include "engine/scene/SceneObject.h"
#include "framework/input/InputCenter.h"
#include "framework/input/InputCursor.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {

void UIGameSettingPopup::SetActive(bool s) {
    if (settingLock) return;
    state = s;
    for (const engine::Ref<UIGameSettingPopup>& ref : items)
        if (UIGameSettingPopup* item = ref.Get()) item->owner().SetActive(s);
}

void UIGameSettingPopup::Awake() {
    UIPopup::Awake();
    items.push_back(engine::Ref<UIGameSettingPopup>(this));
}

void UIGameSettingPopup::OnEnable() {
    UIPopup::OnEnable();
    // OnEnable can run again whenever SetActive(true) shows the button, so m_bound keeps the item
    // event from being set up twice.
    if (m_bound) return;
    m_bound = true;
    Init();
    InitPopupItemEvent(GameSettingManager::Instance());
}

void UIGameSettingPopupItem::PointerEnter() {
    UIPopupItem::PointerEnter();
    if (InputCenter::HasInstance()) InputCenter::Instance().overClickLeft = true;
    if (InputCursor* cursor = InputCursor::Instance.Get())
        cursor->SetCursor(InputCursorType::Normal, InputCursorMode::Normal);
}

void UIGameSettingPopupItem::PointerExit() {
    UIPopupItem::PointerExit();
    if (InputCenter::HasInstance()) InputCenter::Instance().overClickLeft = false;
}

void UIGameSettingPopupItem::OnDisable() {
    // An item hidden under the pointer may get no exit event, and overClickLeft would then stay
    // true.
    PointerExit();
    UIPopupItem::OnDisable();
}

} // namespace game
