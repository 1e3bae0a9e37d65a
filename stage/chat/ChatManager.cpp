#include "stage/chat/ChatManager.h"

#include "framework/modules/ModuleScreens.h"

namespace game {

void ChatManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerChatExpression = Ref<UIViewer>(RegisterUIViewer(20, "ChatExpression", 2, true));
    SetObjectLayer(uiviewerChatExpression.Get(), "UIBackGround");
    uichatExpression = AddScreen<UIChatExpression>(uiviewerChatExpression.Get(), "Chat/UIChatExpression", 1);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(80, "Chat", 1, true));
    uichat = AddScreen<UIChat>(uiviewerBase.Get(), "Chat/UIChat", 1);
    uichatlog = AddScreen<UIChatLogView>(uiviewerBase.Get(), "Chat/UIChatLogView", 2);
    SetPlaneDistance(uiviewerBase.Get(), 40);
    moduleState(ModuleState::Start);
    CloseModule();
    InitChatManager();
    InitHideNotebookPopupPart();
}

void ChatManager::OpenModule() {
    if (moduleState() != ModuleState::Shutdown) return;
    OpenScreen(uichat);
    OpenScreen(uichatExpression);
    ModuleBase::OpenModule();
}

void ChatManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uichat);
    CloseScreen(uichatlog);
    CloseScreen(uichatExpression);
}

void ChatManager::InitChatManager() {
    chatSaveData = std::make_shared<ChatSaveData>();
    moduleState(ModuleState::Shutdown);
    currentchat.reset();
    currentChatDatas.Clear();
}

void ChatManager::InitHideNotebookPopupPart() {
    hideNotebookPopupPart.Clear();
    hideNotebookPopupPart.SetValue("Day1Stage4", {3});
    for (const char* table : {"Day5Stage1", "Day5Stage5", "Day25Stage5", "Day34Stage4", "Day44Stage4", "Day55Stage4",
                              "Day62Stage3", "Day63Stage2", "Day64Stage4", "Day65Stage5", "Day66Stage3"})
        hideNotebookPopupPart.SetValue(table, {2, 3});
}

void ChatManager::StartChat(ChatType, const std::string&, int, std::function<void()>, bool) {}

} // namespace game
