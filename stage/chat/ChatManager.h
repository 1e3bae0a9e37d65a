#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatType.h"
#include "stage/chat/UIChat.h"
#include "stage/chat/UIChatExpression.h"
#include "stage/chat/UIChatLogView.h"

namespace game {

// The running chat's saved state.
struct ChatSaveData {
    std::string currentChatdataName;
    std::vector<int> currentChatNums;
    int currentChatNum = 0;
    ChatType chatType = ChatType::TV;
    engine::OrderedMap<int, std::vector<int>> selectedChoises;
};

// The chat runner: the stage (layer 20) and the chat screen with its backlog (layer 80).
// After Init the chat module is closed with its three screens hidden and a fresh chat state.
// FIXME: least form: Init, open and close; running a chat comes with the chat work.
class ChatManager : public ModuleManagerBase<ChatManager> {
public:
    Ref<UIChat> uichat;
    Ref<UIChatLogView> uichatlog;
    Ref<UIViewer> uiviewerChatExpression;
    Ref<UIChatExpression> uichatExpression;
    std::shared_ptr<data::ChatBase> currentchat;
    engine::OrderedMap<int, std::shared_ptr<data::ChatBase>> currentChatDatas;
    bool skipState = false;
    bool autoState = false;
    std::function<void()> skipEvent;
    std::function<void()> endCallback;
    bool isEnd = false;
    std::shared_ptr<ChatSaveData> chatSaveData = std::make_shared<ChatSaveData>();
    engine::OrderedMap<std::string, std::vector<int>> hideNotebookPopupPart;
    std::vector<int> thinkselfTimes;
    bool lockChat = false;
    bool ielock = false;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void InitChatManager();
    void InitHideNotebookPopupPart();
    // FIXME: least form: remembers nothing and shows nothing yet.
    void StartChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endCallback,
                   bool isend);
};

} // namespace game
