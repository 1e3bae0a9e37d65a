#include "story/characters/CharacterManager.h"

#include "engine/core/Log.h"
#include "framework/data/DataManager.h"

namespace game {

void CharacterManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    OpenModule();
    characterBases.Clear();
    characterLevels = std::make_shared<engine::OrderedMap<int, int>>();
    characters = DataManager<data::Characters>::GetDictionary();
    if (!characters) return;
    for (const auto& [id, record] : *characters)
        if (record) characterBases.SetValue(id, std::make_shared<CharacterBase>(record));
}

std::shared_ptr<CharacterBase> CharacterManager::PlayerCharacter() const {
    std::shared_ptr<CharacterBase> player = characterBases.GetValue(kPlayerID);
    if (!player) engine::Log::Warning("CharacterManager: no player character " + std::to_string(kPlayerID));
    return player;
}

void CharacterManager::LoadData(const engine::OrderedMap<int, int>& levels) {
    for (const auto& [id, level] : levels) {
        std::shared_ptr<CharacterBase> character = characterBases.GetValue(id);
        if (!character) {
            engine::Log::Warning("CharacterManager: saved level for character " + std::to_string(id) +
                                 ", who is not in the table; skipped");
            continue;
        }
        character->LoadVersion(level);
    }
}

} // namespace game
