#include "story/script/CallManager.h"

#include "apps/hub/BackGroundManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"

namespace game {

void CallManager::CallOverMask(float alpha, float duration) {
    if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->SetOverMask(alpha, duration);
}

void CallManager::CallCalendarEventRegister(int day, int stage) { CalendarManager::Instance().RegisterEvent(day, stage); }

void CallManager::CallCalendarEventCancel(int day, int stage) {
    CalendarManager::Instance().UnRegisterEvent(day, stage);
}

void CallManager::CallDay(int num) {
    CalendarManager::Instance().LoadDay(num, true, false, -1);
    if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
        if (UINextStage* next = hub->floor1nextStage.Get()) next->SetChange(0);
    CallLoadFloorPopup(1);
}

void CallManager::CallLoadFloorPopup(int num) {
    BackGroundManager& hub = BackGroundManager::Instance();
    hub.currentFloor = num;
    hub.LoadFloorPopup(num);
}

void CallManager::CallChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endCallback,
                           bool isend) {
    ChatManager::Instance().StartChat(chattype, dataName, num, std::move(endCallback), isend);
}

} // namespace game
