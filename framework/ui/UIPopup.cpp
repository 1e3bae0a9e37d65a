/*
 * Passes a badge screen's calls on to its one button, and skips them quietly when no button is
 * bound.
 */
#include "framework/ui/UIPopup.h"

#include "engine/assets/TemplateFields.h"

namespace game {

void UIPopup::Init() {
    // The base screen is set up before its button.
    UIBase::Init();
    if (UIPopupItem* item = popupItem.Get()) item->Init();
}

void UIPopup::ClearPopup() {
    if (UIPopupItem* item = popupItem.Get()) item->Show(false, 0);
}

void UIPopup::Show(bool isnew, int count) {
    if (UIPopupItem* item = popupItem.Get()) item->Show(isnew, count);
}

void UIPopup::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("goPopupItem", goPopupItem);
    f.Bind("popupItem", popupItem);
}

} // namespace game
