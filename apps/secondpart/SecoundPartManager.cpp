#include "apps/secondpart/SecoundPartManager.h"

#include "framework/modules/ModuleScreens.h"
#include "stage/chat/ChatManager.h"

namespace game {

void SecoundPartManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(126, "SecoundPart", 1, true));
    uisecoundPart = AddScreen<UISecoundPart>(uiviewerBase.Get(), "SecoundPart/UISecoundPart", 1);
    uisecoundPartTween = AddScreen<UISecoundPartTween>(uiviewerBase.Get(), "SecoundPart/UISecondPartTween", 2);
    CloseScreen(uisecoundPart);
    CloseScreen(uisecoundPartTween);
}

void SecoundPartManager::OpenModule() {
    ModuleBase::OpenModule();
    ChatManager::Instance().lockChat = true;
    OpenScreen(uisecoundPart);
}

void SecoundPartManager::CloseModule() {
    ModuleBase::CloseModule();
    ChatManager::Instance().lockChat = false;
    CloseScreen(uisecoundPart);
    CloseScreen(uisecoundPartTween);
}

void SecoundPartManager::StartSecoundPart(const std::string&, int) {}

} // namespace game
