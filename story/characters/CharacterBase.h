#pragma once
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "proto/DataRecords.pb.h"

namespace game {

// One character of the story with its levelled attributes.
// FIXME: holds the record and its name only; no attributes or levels yet.
class CharacterBase {
public:
    explicit CharacterBase(std::shared_ptr<data::Characters> chara) : characterData(std::move(chara)) {
        if (!characterData) return;
        name = characterData->name();
        characterID = characterData->id();
    }

    engine::OrderedMap<int, std::string> arrtiTitles;
    engine::OrderedMap<int, std::string> oriArrtis;
    std::string name;
    std::shared_ptr<data::Characters> characterData;
    int characterID = 0;
    engine::OrderedMap<int, std::string> attribute;
    int currentLevel = 1;

    // FIXME: remembers the level but does not apply its attributes yet.
    void LoadVersion(int levelID) { currentLevel = levelID; }
};

} // namespace game
