#pragma once
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace game {

// The forum's badge button on the hub's second floor. Once enabled, a click opens the forum when the
// module is shut down and closes it in any other state.
class UIBBSPopup : public UIPopup {
public:
    void OnEnable() override;

private:
    bool m_bound = false;
};

// The badge item of the forum's button; it adds nothing to the badge item.
class UIBBSPopupItem : public UIPopupItem {};

} // namespace game
