/*
 * Binds the popup item's events to RelationshipManager once, on the first enable that finds an
 * item.
 */
#include "investigation/relationship/UIRelationshipPopup.h"

#include "investigation/relationship/RelationshipManager.h"

namespace game {

void UIRelationshipPopup::OnEnable() {
    UIPopup::OnEnable();
    if (m_bound || !popupItem.Get()) return;
    m_bound = true;
    InitPopupItemEvent(RelationshipManager::Instance());
}

} // namespace game
