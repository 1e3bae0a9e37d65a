#pragma once
#include <memory>

#include "engine/core/OrderedMap.h"
#include "framework/data/ProtoManager.h"
#include "framework/modules/ModuleManagerBase.h"
#include "story/characters/CharacterBase.h"

namespace game {

// Every character of the story by id, built from the characters table at Init, and the levels applied.
class CharacterManager : public ModuleManagerBase<CharacterManager> {
public:
    static constexpr int kPlayerID = 0;  // the player character's id in the characters table
    static constexpr int kMaxLevel = 10; // the attribute tables' level columns

    std::shared_ptr<CharacterBase> owner;
    engine::OrderedMap<int, std::shared_ptr<CharacterBase>> characterBases;
    std::shared_ptr<DataTable<data::Characters>> characters;
    std::shared_ptr<engine::OrderedMap<int, int>> characterLevels = std::make_shared<engine::OrderedMap<int, int>>();

    void Init(ModuleType type) override;
    // A save's levels: each character replays levels 1 … its saved level (a level outside 1 … 10 is
    // applied alone), so values set by the levels below it are there too; an id without a character
    // is logged and skipped.
    void LoadData(const engine::OrderedMap<int, int>& levels);
    // nullptr (logged) when the table has no player character.
    std::shared_ptr<CharacterBase> PlayerCharacter() const;
};

} // namespace game
