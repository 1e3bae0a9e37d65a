#include "story/script/FlagStateManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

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

// The live record of `id`. A flag the live table lacks (a save made before the flag existed) is copied
// from the data file's table first; a flag in neither is logged and the operation skipped.
data::FlagState* FlagStateManager::Flag(int id, const char* operation) const {
    if (!flagstates) {
        engine::Log::Warning(std::string("FlagStateManager: ") + operation + " of flag " + std::to_string(id) +
                             " before the flag table is loaded; skipped");
        return nullptr;
    }
    if (std::shared_ptr<data::FlagState>* flag = flagstates->Find(id); flag && *flag) return flag->get();
    std::shared_ptr<data::FlagState> initial = DataManager<data::FlagState>::GetData(id);
    if (!initial) {
        engine::Log::Warning(std::string("FlagStateManager: ") + operation + " of unknown flag " + std::to_string(id) +
                             " skipped");
        return nullptr;
    }
    return flagstates->SetValue(id, std::make_shared<data::FlagState>(*initial)).get();
}

void FlagStateManager::FlagStateSet(int id, int state) {
    if (data::FlagState* f = Flag(id, "set")) f->set_state(state);
}
// A flag holds a 32-bit value: a result beyond it is logged and held at the nearest end.
void FlagStateManager::StoreClamped(data::FlagState& flag, int64_t value, const char* operation) {
    const int64_t clamped = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    if (clamped != value)
        engine::Log::Warning(std::string("FlagStateManager: ") + operation + " of flag " + std::to_string(flag.id()) +
                             " gives " + std::to_string(value) + ", beyond a flag's range; " + std::to_string(clamped) +
                             " kept");
    flag.set_state(static_cast<int32_t>(clamped));
}
void FlagStateManager::FlagStateAdd(int id, int64_t value) {
    if (data::FlagState* f = Flag(id, "add")) StoreClamped(*f, int64_t{f->state()} + value, "add");
}
void FlagStateManager::FlagStateInverse(int id) {
    if (data::FlagState* f = Flag(id, "inverse")) StoreClamped(*f, -int64_t{f->state()}, "inverse");
}
int FlagStateManager::CheckFlagState(int id) const {
    const data::FlagState* f = Flag(id, "check");
    return f ? f->state() : 0;
}
void FlagStateManager::ChangeFlagState(int id) {
    if (data::FlagState* f = Flag(id, "change")) f->set_state(f->state() == 1 ? 0 : 1);
}

} // namespace game
