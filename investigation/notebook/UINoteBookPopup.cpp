#include "investigation/notebook/UINoteBookPopup.h"

#include "framework/input/InputCenter.h"
#include "investigation/notebook/NoteBookManager.h"

namespace game {

void UINoteBookPopup::Start() {
    InitPopupItemEvent(NoteBookManager::Instance());
}

void UINoteBookPopupItem::PointerEnter() {
    UIPopupItem::PointerEnter();
    InputCenter::Instance().overClickLeft = true;
}

void UINoteBookPopupItem::PointerExit() {
    UIPopupItem::PointerExit();
    InputCenter::Instance().overClickLeft = false;
}

void UINoteBookPopupItem::OnDisable() {
    UIPopupItem::OnDisable();
    PointerExit();
}

} // namespace game
