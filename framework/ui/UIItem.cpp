/*
 * Filters raw pointer events and turns the accepted ones into virtual calls, whose default
 * versions drive the shared hover window of DialogManager. Subclasses override PointerEnter and
 * its siblings rather than the OnPointer handlers, and so keep the filter. The item's own
 * rectangle is stored by Init, or by the first call of rect().
 */
#include "framework/ui/UIItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "stage/dialog/DialogManager.h"

namespace game {

namespace {

bool IsPrimary(const engine::PointerEventData& e) {
    return e.pointerId == 0;
}
bool IsPrimaryLeft(const engine::PointerEventData& e) {
    return e.pointerId == 0 && e.button == engine::PointerButton::Left;
}

// Shows the hover window for `target`, or hides it for nullptr. Nothing before the dialog module exists.
void ShowHover(UIItem* target) {
    // HasInstance is asked first so that a hover event doesn't call Instance() too early.
    if (!DialogManager::HasInstance()) return;
    if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->ShowHoverContent(target);
}

} // namespace

engine::RectTransform* UIItem::rect() {
    // Fetches again whenever the stored reference is empty, so it also works before Init.
    if (!m_rect) m_rect = engine::Ref<engine::RectTransform>(owner().rectTransform());
    return m_rect.Get();
}

engine::RectTransform* UIItem::_rect() const {
    // Null until Init or rect() has stored the rectangle.
    return m_rect.Get();
}

void UIItem::Init() {
    m_rect = engine::Ref<engine::RectTransform>(owner().rectTransform());
}

void UIItem::OnPointerEnter(engine::PointerEventData& eventData) {
    if (IsPrimary(eventData)) PointerEnter();
}

void UIItem::OnPointerExit(engine::PointerEventData& eventData) {
    if (IsPrimary(eventData)) PointerExit();
}

void UIItem::OnPointerClick(engine::PointerEventData& eventData) {
    if (IsPrimaryLeft(eventData)) PointerClick();
}

void UIItem::OnPointerDown(engine::PointerEventData& eventData) {
    if (IsPrimaryLeft(eventData)) PointerDown();
}

void UIItem::OnPointerUp(engine::PointerEventData& eventData) {
    if (IsPrimaryLeft(eventData)) PointerUp();
}

void UIItem::PointerEnter() {
    if (!hoverContent.empty()) ShowHover(this);
}

void UIItem::PointerExit() {
    // An item without text leaves the window alone, so passing over it can't hide what another
    // item shows.
    if (!hoverContent.empty()) ShowHover(nullptr);
}

void UIItem::PointerClick() {
    if (hoverContent.empty()) return;
    // Hiding first makes the window start afresh instead of getting the same item twice in a row.
    ShowHover(nullptr);
    ShowHover(this);
}

void UIItem::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    hoverContent = f.String("hoverContent");
    hoverImage = f.String("hoverImage");
    hoverFixed = f.Bool("hoverFixed", false);
    const std::vector<float> fixedRect = f.FloatList("hoverFixedRect");
    // Four numbers are taken as they come; three, say, only give a warning, and an absent list is
    // silent. Both keep the current rectangle.
    if (fixedRect.size() == 4)
        hoverFixedRect = {fixedRect[0], fixedRect[1], fixedRect[2], fixedRect[3]};
    else if (!fixedRect.empty())
        f.Warn("hoverFixedRect expects [x, y, width, height]; ignored");
}

} // namespace game
