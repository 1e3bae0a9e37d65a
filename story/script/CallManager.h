#pragma once
#include <functional>
#include <string>

#include "framework/modules/Singleton.h"
#include "stage/chat/ChatType.h"

namespace game {

// The command façade: one operation per script command, and the calls other modules make through it
// to reach the chat, the masks, the calendar and the hub. Not a module: no state of its own.
// FIXME: least form: only the operations the game's start-up uses; the rest come with the script work.
class CallManager : public Singleton<CallManager> {
public:
    // The full-screen over-mask to alpha 0 or 1 over `duration` seconds.
    void CallOverMask(float alpha, float duration);
    void CallCalendarEventRegister(int day, int stage);
    void CallCalendarEventCancel(int day, int stage);
    // Loads a day with its stage 0 and lays the hub out for floor 1.
    void CallDay(int num);
    void CallLoadFloorPopup(int num);
    void CallChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endCallback,
                  bool isend);
};

} // namespace game
