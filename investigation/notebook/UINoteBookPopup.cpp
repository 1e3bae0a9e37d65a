#include "investigation/notebook/UINoteBookPopup.h"

#include "framework/input/InputCenter.h"
#include "investigation/notebook/NoteBookManager.h"

namespace game {

void UINoteBookPopup::OnEnable() {
    UIPopup::OnEnable();
    if (m_bound || !popupItem.Get()) return;
    m_bound = true;
    InitPopupItemEvent(NoteBookManager::Instance());
}

void UINoteBookPopupItem::PointerEnter() {
    UIPopupItem::PointerEnter();
    InputCenter::Instance().overClickLeft = true;
}

void UINoteBookPopupItem::PointerExit() {
    UIPopupItem::PointerExit();
    // NOTE: a badge disabled at game over runs this after the input centre is gone; do not make it again.
    if (InputCenter::HasInstance()) InputCenter::Instance().overClickLeft = false;
}

void UINoteBookPopupItem::OnDisable() {
    UIPopupItem::OnDisable();
    PointerExit();
}

} // namespace game
