#pragma once
#include "stage/scenes/BackGroundEvent.h"

namespace game {

// A warning lighting up the phone (the chapter-6 phone background): ShowMessage plays "ShowCH6Phone".
class BGEventTriggerCH6Phone : public BackGroundEvent {
public:
    BGEventTriggerCH6Phone() {
        RegisterState("ShowMessage", "ShowCH6Phone");
        RegisterMethod("Null", [] {});
    }
};

} // namespace game
