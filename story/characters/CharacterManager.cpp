/*
 * Builds the characters from their table and brings them to saved levels. Init has to run before
 * PlayerCharacter or LoadData can find anyone. LoadData writes over whatever attributes the
 * characters hold at that time, without resetting them first.
 */
#include "story/characters/CharacterManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/data/DataManager.h"

namespace game {

void CharacterManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    OpenModule();
    characterBases.Clear();
    // The fresh map has to be in place before the loop below, because the constructor of a
    // character with an attribute table records level 1 in it.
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
        // A level only overwrites what its column names, so the saved level stands on the levels below
        // it: replay them in order, as play reached them.
        for (int version = 1; version <= std::min(level, kMaxLevel); ++version)
            character->LoadVersion(version);
        // A saved 0 skips the loop and lands here; GetValue then gives the OriValue column, so the
        // non-empty starting texts are written back.
        if (level < 1 || level > kMaxLevel) character->LoadVersion(level);
    }
}

} // namespace game
