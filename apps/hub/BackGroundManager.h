#pragma once
#include <string>

#include "apps/hub/UIBackGround.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The hub: the screen the player stands in between chats, with its floors and app buttons.
// Closed after Init; open (Start) while the hub screen shows.
class BackGroundManager : public ModuleManagerBase<BackGroundManager> {
public:
    int currentFloor = 0;
    Ref<UIBackGround> uiBackGround;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    // FIXME: no floor layout and no button states yet.
    void LoadFloorPopup(int num);
    void HideBtn(int state, const std::string& btnName);
};

} // namespace game
