/*
 * Ties the bookshelf's button to its module and switches the button's item between its usable and
 * unusable looks.
 */
#include "apps/bookshelf/UIBookShelfPopup.h"

#include "apps/bookshelf/BookShelfManager.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void UIBookShelfPopup::OnEnable() {
    UIPopup::OnEnable();
    // Without an item m_bound stays false, so a later enable tries again; once bound, enabling
    // again adds no second handler.
    if (m_bound || !popupItem.Get()) return;
    m_bound = true;
    InitPopupItemEvent(BookShelfManager::Instance());
}

void UIBookShelfPopupItem::SetUseable(bool canuse) {
    if (engine::SceneObject* unable = Unable.Get()) unable->SetActive(!canuse);
    if (engine::SceneObject* look = oriLayer.Get()) look->SetActive(canuse);
    canUse = canuse;
}

void UIBookShelfPopupItem::SetOri() {
    // Without a stored base picture the current sprite stays.
    if (engine::Image* picture = image.Get(); picture && oritexture) picture->sprite(oritexture);
}

void UIBookShelfPopupItem::ReadFields(const engine::TemplateFields& f) {
    UIPopupItem::ReadFields(f);
    f.Bind("Unable", Unable);
}

} // namespace game
