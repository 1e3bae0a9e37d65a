#include "story/script/FlagStateManager.h"

#include "engine/core/Log.h"
#include "framework/data/DataManager.h"

namespace game {

void FlagStateManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    LoadFlagState();
    OpenModule();
}

void FlagStateManager::LoadFlagState() {
    if (flagstates) return;
    flagstates = std::make_shared<FlagTable>();
    std::shared_ptr<DataTable<data::FlagState>> file = DataManager<data::FlagState>::GetDictionary();
    if (!file) return;
    for (const auto& [id, record] : *file)
        if (record) flagstates->SetValue(id, std::make_shared<data::FlagState>(*record));
}

data::FlagState* FlagStateManager::Flag(int id, const char* operation) const {
    const std::shared_ptr<data::FlagState>* flag = flagstates ? flagstates->Find(id) : nullptr;
    if (!flag || !*flag) {
        engine::Log::Warning(std::string("FlagStateManager: ") + operation + " of unknown flag " + std::to_string(id) +
                             " skipped");
        return nullptr;
    }
    return flag->get();
}

void FlagStateManager::FlagStateSet(int id, int state) {
    if (data::FlagState* f = Flag(id, "set")) f->set_state(state);
}
void FlagStateManager::FlagStateAdd(int id, int value) {
    if (data::FlagState* f = Flag(id, "add")) f->set_state(f->state() + value);
}
void FlagStateManager::FlagStateInverse(int id) {
    if (data::FlagState* f = Flag(id, "inverse")) f->set_state(-f->state());
}
int FlagStateManager::CheckFlagState(int id) const {
    const data::FlagState* f = Flag(id, "check");
    return f ? f->state() : 0;
}
void FlagStateManager::ChangeFlagState(int id) {
    if (data::FlagState* f = Flag(id, "change")) f->set_state(f->state() == 1 ? 0 : 1);
}

} // namespace game
