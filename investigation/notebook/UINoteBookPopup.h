#pragma once
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace game {

// The notebook badge: its button opens the notebook while the module is shut down and closes it
// otherwise. It stands on the hub's floors and on the question page.
class UINoteBookPopup : public UIPopup {
protected:
    // Binds the button the first time the badge shows, wherever its screen is built.
    void OnEnable() override;

private:
    bool m_bound = false;
};

// The notebook badge's button. While the pointer is over it, a left click reaches only the badge, not
// the general left-click handling (the chat's advance click among them).
class UINoteBookPopupItem : public UIPopupItem {
public:
    void PointerEnter() override;
    void PointerExit() override;

protected:
    // A badge that vanishes under the pointer clears the flag.
    void OnDisable() override;
};

} // namespace game
