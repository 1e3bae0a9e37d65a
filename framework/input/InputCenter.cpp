#include "framework/input/InputCenter.h"

#include "framework/modules/MonoCenter.h"

namespace game {

void InputCenter::Init(ModuleType type) {
    ModuleBase::Init(type);
    OpenModule();
    if (MonoCenter* hub = MonoCenter::Instance()) hub->UpdateEvents.Subscribe([this] { Step(); });
    clickLeftActions.Clear();
    escEvents.Clear();
    keyAction.Clear();
}

void InputCenter::Step() {}

} // namespace game
