/*
 * Exercises character levels against small tables written to a data folder, using the
 * CharacterManager singleton. SetUp writes the records, releases the loaded tables and runs Init,
 * which builds the characters; the fixture's tests then change levels through LoadVersion,
 * LoadData or CallManager and read back attribute and characterLevels. The parse test at the end
 * needs none of this and runs without the fixture.
 */
#include <gtest/gtest.h>

#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "story/characters/CharacterManager.h"
#include "story/script/CallManager.h"
#include "story/script/ScriptTestSupport.h"

namespace game {
namespace {

using testing::DataFolder;
using testing::ListBytes;
using testing::ScriptFixture;

// Character 7 ("T") with one attribute: OriValue 40, level 1 empty, level 2 "50" on a second row only,
// level 3 "60"; character 8 has no attributes; character 9 names an unsafe table.
class CharacterManagerTest : public ScriptFixture {
protected:
    // The order matters: both files must be written before Init reads them, and Release comes in
    // between so that tables held from an earlier test are not used again.
    void SetUp() override {
        ScriptFixture::SetUp();
        std::vector<std::string> characters;
        for (auto [id, attri] : {std::pair{7, "T"}, std::pair{8, ""}, std::pair{9, "../T"}}) {
            data::Characters c;
            c.set_id(id);
            c.set_name("角色" + std::to_string(id));
            c.set_attridataname(attri);
            characters.push_back(c.SerializeAsString());
        }
        m_data.WriteData("Characters", ListBytes(characters));
        // Row 30 has text only at level 3 and row 3 only at level 2, so a result shows which
        // levels were applied.
        data::CharacterAttribute skill;
        skill.set_id(30);
        skill.set_title("侦查");
        skill.set_orivalue("40");
        skill.set_version3("60");
        data::CharacterAttribute san;
        san.set_id(3);
        san.set_title("SAN");
        san.set_orivalue("70");
        san.set_version2("65");
        m_data.WriteData("CharacterAttri_T", ListBytes({skill.SerializeAsString(), san.SerializeAsString()}));
        Release();
        CharacterManager::Instance().Init(ModuleType::NULL_);
    }
    void TearDown() override {
        CharacterManager::Clear();
        Release();
        ScriptFixture::TearDown();
    }
    static void Release() {
        DataManager<data::Characters>::Release();
        CustomDataManager<data::CharacterAttribute>::Release();
    }
    static CharacterBase& Chara(int id) { return *CharacterManager::Instance().characterBases.GetValue(id); }
    static std::string Value(int id, int attr) { return Chara(id).attribute.GetValue(attr); }

    DataFolder m_data;
};

TEST_F(CharacterManagerTest, LevelsOverwriteOnlyTheirOwnColumnAndAreNeverUndone) {
    // Init has already applied level 1; its column is empty for row 30, so the OriValue stands.
    EXPECT_EQ(Value(7, 30), "40");
    EXPECT_EQ(CharacterManager::Instance().characterLevels->GetValue(7), 1);
    Chara(7).LoadVersion(3);
    EXPECT_EQ(Value(7, 30), "60");
    Chara(7).LoadVersion(1);
    EXPECT_EQ(Value(7, 30), "60") << "level 1's empty column keeps level 3's value";
    EXPECT_EQ(CharacterManager::Instance().characterLevels->GetValue(7), 1);

    data::CharacterAttribute row;
    row.set_orivalue("o");
    row.set_version1("v1");
    row.set_version10("v10");
    // 0 and 11 lie just outside the ten columns and fall to OriValue; 1 and 10 are the end
    // columns.
    EXPECT_EQ(CharacterBase::GetValue(0, row), "o");
    EXPECT_EQ(CharacterBase::GetValue(11, row), "o");
    EXPECT_EQ(CharacterBase::GetValue(1, row), "v1");
    EXPECT_EQ(CharacterBase::GetValue(10, row), "v10");
}

TEST_F(CharacterManagerTest, CharactersWithoutASafeTableHaveNoAttributesOrLevel) {
    // Only character 9 logs: character 8 has an empty table name and leaves the constructor before
    // the name check.
    EXPECT_EQ(m_data.errors.size(), 1u) << "the unsafe name is refused with one line";
    for (int id : {8, 9}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Chara(id).attribute.empty());
        EXPECT_FALSE(Chara(id).attri);
        EXPECT_FALSE(CharacterManager::Instance().characterLevels->Find(id));
    }
}

// A save at level 3 restores what levels 2 and 3 set, as play had reached them in order.
TEST_F(CharacterManagerTest, ALoadReplaysTheLevelsUpToTheSavedOneAndSkipsUnknownIds) {
    engine::OrderedMap<int, int> saved;
    saved.SetValue(42, 2);
    saved.SetValue(7, 3);
    CharacterManager::Instance().LoadData(saved);
    // From the start through levels 1, 2 and 3, row 30 goes 40, 40, 40, 60 and row 3 goes 70, 70,
    // 65, 65; applying level 3 alone would leave row 3 at 70.
    EXPECT_EQ(Value(7, 30), "60");
    EXPECT_EQ(Value(7, 3), "65") << "level 2's value survives under level 3";
    EXPECT_EQ(CharacterManager::Instance().characterLevels->GetValue(7), 3);
    EXPECT_FALSE(CharacterManager::Instance().characterLevels->Find(42));

    // LoadData has already warned about id 42, so the list is emptied to count only what
    // SetCharacterLevel adds.
    warnings.clear();
    CallManager::Instance().SetCharacterLevel(42, 2);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(CharacterBaseParse, OnlyWholeDecimalIntegersAreValues) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    for (Case c : {Case{"50", true, 50}, Case{"-3", true, -3}, Case{"+7", true, 7}, Case{"", false, 0},
                   Case{"5.5", false, 0}, Case{"50%", false, 0}, Case{" 5", false, 0}, Case{"abc", false, 0}}) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(CharacterBase::ParseValue(c.text, value), c.ok);
        // A refused text may still leave digits in value, as "5.5" leaves 5, so value is compared
        // only on success.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

} // namespace
} // namespace game
