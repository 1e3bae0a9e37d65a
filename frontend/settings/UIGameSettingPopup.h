#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"

namespace game {

// The on-screen settings buttons. One shared switch shows or hides all of them:
// - SetActive(s) does nothing while `settingLock` is set (not even `state` changes); otherwise every
//   button of `items` is shown or hidden. An app that covers the screen hides them, then locks.
// - A button adds itself to `items` when it is made; the game start empties the list.
// - A click opens the settings module when it is shut down and closes it otherwise.
class UIGameSettingPopup : public UIPopup {
public:
    static inline std::vector<engine::Ref<UIGameSettingPopup>> items;
    static inline bool settingLock = false;
    static inline bool state = true;

    static void SetActive(bool s);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool m_bound = false;
};

// The settings button's clickable item: while the pointer is over it, the general left click stays
// off (the click is the button's own) and the cursor is the normal one.
class UIGameSettingPopupItem : public UIPopupItem {
public:
    void PointerEnter() override;
    void PointerExit() override;

protected:
    void OnDisable() override;
};

} // namespace game
