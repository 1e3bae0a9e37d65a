#pragma once
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace game {

// The relationship map's badge button on the hub. Once enabled, a click opens the map when the module
// is shut down and closes it in any other state.
class UIRelationshipPopup : public UIPopup {
public:
    void OnEnable() override;

private:
    bool m_bound = false;
};

// The badge item of the relationship map's button; it adds nothing to the badge item.
class UIRelationshipPopupItem : public UIPopupItem {};

} // namespace game
