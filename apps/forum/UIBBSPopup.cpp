/*
 * Binds the forum badge's item to the forum manager once, on the first enable that finds the item.
 */
#include "apps/forum/UIBBSPopup.h"

#include "apps/forum/BBSManager.h"

namespace game {

void UIBBSPopup::OnEnable() {
    UIPopup::OnEnable();
    if (m_bound || !popupItem.Get()) return;
    m_bound = true;
    InitPopupItemEvent(BBSManager::Instance());
}

} // namespace game
