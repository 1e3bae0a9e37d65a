#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "framework/data/ProtoManager.h"
#include "proto/DataRecords.pb.h"

namespace game {

// One character of the story with its levelled attributes.
// - A character whose AttriDataName is empty has no attribute table and no level entry.
// - Otherwise the table "CharacterAttri_" + AttriDataName gives titles, starting values and one
//   column per level; the character starts at level 1.
// - LoadVersion(level) writes the level's non-empty column over the current values and records the
//   level with the character manager. Levels are not undone: an empty column keeps what an earlier
//   level set. A missing table logs the character's name and the reason.
// - An AttriDataName that is not a plain file name is refused with one log line: no attributes.
class CharacterBase {
public:
    explicit CharacterBase(std::shared_ptr<data::Characters> chara);

    engine::OrderedMap<int, std::string> arrtiTitles;
    engine::OrderedMap<int, std::string> oriArrtis;
    std::string name;
    std::shared_ptr<data::Characters> characterData;
    int characterID = 0;
    engine::OrderedMap<int, std::string> attribute;
    std::shared_ptr<DataTable<data::CharacterAttribute>> attri;
    int currentLevel = 1;

    void InitStaticData();
    void LoadVersion(int version);
    // Version<version> of the row for 1 to 10, its OriValue for any other version.
    static const std::string& GetValue(int version, const data::CharacterAttribute& row);
    // An attribute text read as a whole decimal integer; false for anything else.
    static bool ParseValue(std::string_view text, int& out);
};

} // namespace game
