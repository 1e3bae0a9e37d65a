/*
 * Keeps one pending thinking chat in two statics and starts it from the hub badge's click.
 * InitSmokeChat stores the table and line and refreshes the badge, which closes for an empty table
 * and otherwise opens, marked new while the line is absent from thinkselfTimes. The click goes
 * through CallManager's mask, whose callback starts the chat, records the line and refreshes the
 * badge.
 */
#include "apps/hub/UISmokePopup.h"

#include <algorithm>

#include "apps/hub/BackGroundManager.h"
#include "engine/scene/SceneObject.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/ChatSmokeExpresion.h"
#include "stage/chat/UIChat.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

bool Thought(int num) {
    if (!ChatManager::HasInstance()) return false;
    const std::vector<int>& times = ChatManager::Instance().thinkselfTimes;
    return std::find(times.begin(), times.end(), num) != times.end();
}

} // namespace

void UISmokePopup::InitSmokeChat(const std::string& dataName, int num) {
    smokeContentdataName = dataName;
    currentNum = num;
    if (BackGroundManager::HasInstance())
        if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
            if (UISmokePopup* badge = hub->floor1smokePopup.Get()) badge->Refresh();
}

void UISmokePopup::Init() {
    UIPopup::Init();
    if (UIPopupItem* item = popupItem.Get()) item->action = [this] { CallCurrentChat(); };
}

void UISmokePopup::Refresh() {
    if (smokeContentdataName.empty()) {
        CloseUIBase();
        return;
    }
    OpenUIBase();
    if (UIPopupItem* item = popupItem.Get()) item->Show(!Thought(currentNum), 0);
}

void UISmokePopup::CallCurrentChat() {
    if (smokeContentdataName.empty()) return;
    CallManager::Instance().CallOverMaskLoop(
        [self = engine::Ref<UISmokePopup>(this)] {
            // Both statics are copied first, so the line recorded below is the one that was
            // started even if InitSmokeChat runs during CallChat.
            const std::string table = smokeContentdataName;
            const int num = currentNum;
            CallManager::Instance().CallChat(ChatType::ThinkSelf, table, num, nullptr, false);
            ChatManager& chat = ChatManager::Instance();
            // Recorded once per line, and before Refresh, which reads this list to drop the new
            // mark.
            if (!Thought(num)) chat.thinkselfTimes.push_back(num);
            if (UIChat* screen = chat.uichat.Get())
                if (ChatSmokeExpresion* overlay = screen->smokeExpression.Get()) overlay->Show();
            if (UISmokePopup* badge = self.Get()) badge->Refresh();
        },
        kMaskTime);
}

} // namespace game
