#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"

namespace game {

// The flag store of the current play: a copy of the flag table that the script sets and tests.
// The data file's table is never written, so every new play starts from the file's values.
// - Every operation looks its id up in the live table; a flag missing there (a save older than the flag)
//   is copied in from the data file's initial value. A flag in neither reads as 0 and writes nothing
//   (logged).
// - A save stores the live table object; a load replaces it with the saved one.
class FlagStateManager : public ModuleManagerBase<FlagStateManager> {
public:
    using FlagTable = engine::OrderedMap<int, std::shared_ptr<data::FlagState>>;
    std::shared_ptr<FlagTable> flagstates; // none until LoadFlagState

    void Init(ModuleType type) override;
    void LoadFlagState();
    void SaveFlagState() {}
    void FlagStateSet(int id, int state);
    void FlagStateAdd(int id, int64_t value); // the sum is held within a flag's 32-bit range (logged)
    void FlagStateInverse(int id);
    int CheckFlagState(int id) const;
    void ChangeFlagState(int id);

private:
    data::FlagState* Flag(int id, const char* operation) const;
    static void StoreClamped(data::FlagState& flag, int64_t value, const char* operation);
};

} // namespace game
