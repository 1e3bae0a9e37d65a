/*
 * Builds a character from its record and turns the level columns into current attribute texts. The
 * constructor runs the whole chain: it copies name and id, fetches the attribute table, fills the
 * title and starting-value maps, seeds attribute and then applies level 1. LoadVersion picks each
 * row's column through GetValue and reports the level to CharacterManager, so that manager's level
 * map must exist before a character with a table is built.
 */
#include "story/characters/CharacterBase.h"

#include <charconv>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "framework/data/CustomDataManager.h"
#include "story/characters/CharacterManager.h"

namespace game {

CharacterBase::CharacterBase(std::shared_ptr<data::Characters> chara) : characterData(std::move(chara)) {
    if (!characterData) return;
    name = characterData->name();
    characterID = characterData->id();
    if (characterData->attridataname().empty()) return;
    const std::string file = "CharacterAttri_" + characterData->attridataname();
    if (!engine::Paths::SafeName(file)) {
        engine::Log::Error(name + ": refused attribute table name '" + file + "'; the character has no attributes");
        return;
    }
    attri = CustomDataManager<data::CharacterAttribute>::GetDataDictionary("CharacterAttri_" +
                                                                           characterData->attridataname());
    if (!attri) {
        engine::Log::Error(name + "CharacterBase: no attribute table CharacterAttri_" + characterData->attridataname());
        return;
    }
    InitStaticData();
    // Seeding comes before LoadVersion(1): a row with OriValue 40 and an empty level 1 column then
    // reads 40 instead of being absent.
    for (const auto& [id, row] : *attri)
        if (row) attribute.SetValue(id, row->orivalue());
    LoadVersion(1);
}

// Skips one leading plus because from_chars does not accept it, then requires the parse to reach
// the end of the text. out counts only on true: "5.5" returns false yet leaves 5 in it.
bool CharacterBase::ParseValue(std::string_view text, int& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, out);
    return first != last && error == std::errc() && end == last;
}

void CharacterBase::InitStaticData() {
    if (!attri) return;
    // Each map is filled only while it is empty, so a repeated call keeps the first texts.
    if (arrtiTitles.empty())
        for (const auto& [id, row] : *attri)
            if (row) arrtiTitles.SetValue(id, row->title());
    if (oriArrtis.empty())
        for (const auto& [id, row] : *attri)
            if (row) oriArrtis.SetValue(id, row->orivalue());
}

const std::string& CharacterBase::GetValue(int version, const data::CharacterAttribute& row) {
    switch (version) {
    case 1:
        return row.version1();
    case 2:
        return row.version2();
    case 3:
        return row.version3();
    case 4:
        return row.version4();
    case 5:
        return row.version5();
    case 6:
        return row.version6();
    case 7:
        return row.version7();
    case 8:
        return row.version8();
    case 9:
        return row.version9();
    case 10:
        return row.version10();
    default:
        return row.orivalue();
    }
}

void CharacterBase::LoadVersion(int version) {
    // Set even when there is no table, while the manager's map is written only at the end, for
    // characters that have one.
    currentLevel = version;
    if (!attri) {
        engine::Log::Error(name + ": no attribute table; level " + std::to_string(version) + " changes nothing");
        return;
    }
    for (const auto& [id, row] : *attri) {
        if (!row) continue;
        const std::string& value = GetValue(version, *row);
        if (!value.empty()) attribute.SetValue(id, value);
    }
    CharacterManager::Instance().characterLevels->SetValue(characterID, version);
}

} // namespace game
