#pragma once
#include <string>

#include "apps/hub/UIBackGround.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The hub: the screen the player stands in between chats, with its floors and app buttons.
// - Closed after Init; open (Start) while the hub screen shows. Apps close it as they open and open
//   it as they close.
// - LoadFloorPopup(1) shows the first floor at noon, 2 the first floor at dawn, 3 the second floor
//   (and the day's forum threads when the day names them); other codes change nothing. The calendar's
//   floor request stores the code in currentFloor first.
// - HideBtn(1, "1Phone") hides child 0 of the first floor's phone button and HideBtn(1, "1Chat")
//   child 2 of its conversations button; any other state shows them; other names do nothing.
class BackGroundManager : public ModuleManagerBase<BackGroundManager> {
public:
    int currentFloor = 1;
    Ref<UIBackGround> uiBackGround;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void LoadFloorPopup(int num);
    void HideBtn(int state, const std::string& btnName);

private:
    // The day's forum list, when the calendar names one.
    void LoadForumList();
};

} // namespace game
