#pragma once
#include <string>

#include "framework/ui/UIPopup.h"

namespace game {

// The hub's thinking badge: its click fades to black and, at the black point, starts the thinking chat
// of the current stage with the chat screen's smoke overlay.
// - The chat to start (table and line) is shared by every badge; the calendar sets it when a stage
//   loads and the hub when its next-stage button shows. An empty table hides the badge.
// - The badge is marked new until its line has been thought through (it is in thinkselfTimes).
class UISmokePopup : public UIPopup {
public:
    static constexpr float kMaskTime = 0.1f;

    static inline std::string smokeContentdataName;
    static inline int currentNum = 0;

    // Sets the chat every badge starts and shows or hides the hub's badge to match.
    static void InitSmokeChat(const std::string& dataName, int num);
    void CallCurrentChat();
    // Shown while there is a chat to start, marked new until it has been started once.
    void Refresh();

    void Init() override;
};

class UISmokePopupItem : public UIPopupItem {};

} // namespace game
