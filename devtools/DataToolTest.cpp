/*
 * Tests the content pipeline on the shipped content and on small folders written for one case
 * each. The broken-content tests write JSON files into a temporary folder, load them through
 * LoadContent and compare the reported errors with a complete list, so an extra error fails a test
 * just as a missing one does. That makes the untouched data matter too: a valid value placed
 * beside a broken one shows that the checker accepts it. Other tests cover BuildFile messages,
 * chapter saves read back against content, and generated placeholder sounds.
 */
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include "devtools/DataTool.h"
#include "devtools/Placeholders.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/TempFolder.h"
#include "proto/DataRecords.pb.h"
#include "proto/SaveRecords.pb.h"

namespace game {
namespace {

// EXPECT_TRUE records a failure without stopping, so an unknown name still returns null to the
// caller.
const google::protobuf::Descriptor* Type(const char* name) {
    const google::protobuf::Descriptor* type = DataTool::RecordType(name);
    EXPECT_TRUE(type) << name;
    return type;
}

// Every expected line appears among the errors (as a part of one), and nothing else was reported.
void ExpectErrors(const std::vector<std::string>& errors, const std::vector<std::string>& expected) {
    // Matching is by substring, so an expected text can stop before the changeable tail of a
    // message.
    for (const std::string& e : expected) {
        const bool found = std::any_of(errors.begin(), errors.end(),
                                       [&](const std::string& got) { return got.find(e) != std::string::npos; });
        EXPECT_TRUE(found) << e << "\nin " << ::testing::PrintToString(errors);
    }
    // The search above can't notice surplus errors. Comparing the counts does, and it also catches
    // two expected texts that matched one and the same error.
    EXPECT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);
}

// A content folder of the test's own files, loaded and checked.
class ContentCheckTest : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from this helper, not from the test, so after a failed write the test
    // body still runs on. The parent folder is made first because rel usually names a file in a
    // subfolder.
    void Write(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(engine::FileLayer::Posix().MakeDirectory(std::filesystem::path(folder / rel).parent_path()));
        ASSERT_TRUE(engine::FileLayer::Posix().Write(folder / rel, text));
    }
    // Loads the folder into `content` (which must load) and returns what the check reports (it must fail).
    std::vector<std::string> CheckErrors(DataTool::Content& content) {
        // One vector serves both calls. Loading has to succeed, so the errors returned are those
        // of the check.
        std::vector<std::string> errors;
        EXPECT_TRUE(DataTool::LoadContent(folder.path(), content, errors)) << ::testing::PrintToString(errors);
        EXPECT_FALSE(DataTool::CheckContent(folder.path(), content, errors));
        return errors;
    }
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by another.
    engine::testing::TempFolder folder;
};

// Dumps and rebuilds every shipped table and compares the bytes. This holds only if the dump keeps
// record order and each value, ID 0 included.
TEST(DataTool, ShippedContentBuildsChecksAndRoundTripsThroughDump) {
    DataTool::Content content;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataTool::LoadContent(MISTLIGHT_CONTENT_DIR, content, errors)) << ::testing::PrintToString(errors);
    EXPECT_TRUE(DataTool::CheckContent(MISTLIGHT_CONTENT_DIR, content, errors)) << ::testing::PrintToString(errors);
    int files = 0;
    for (const auto& [typeName, tables] : content.files) {
        for (const auto& [name, bytes] : tables) {
            std::string json, again;
            ASSERT_TRUE(DataTool::DumpFile(bytes, name, Type(typeName.c_str()), json, errors)) << name;
            ASSERT_TRUE(DataTool::BuildFile(json, name, Type(typeName.c_str()), again, errors)) << name;
            EXPECT_EQ(again, bytes) << typeName << "/" << name;
            ++files;
        }
    }
    // Without a lower bound the loops above would pass on an empty content folder.
    EXPECT_GT(files, 10);
    // The tables the calendar starts from.
    const std::vector<data::Calendars> days = content.Fixed<data::Calendars>();
    // Fatal on purpose: indexing days[3] below needs at least four entries.
    ASSERT_GE(days.size(), 7u);
    // Records keep their file order, so the fourth entry of the calendar holds day 4.
    EXPECT_EQ(days[3].id(), 4);
    const std::vector<std::string> manifest = DataTool::ManifestNames(content);
    EXPECT_NE(std::find(manifest.begin(), manifest.end(), "Calendars.dat"), manifest.end());
}

TEST(DataTool, BuildErrorsNameTheFileTheRecordAndTheField) {
    struct Case {
        const char* json;
        std::vector<std::string> expected; // substrings of the one error
    };
    // Each input has exactly one fault. Where there is more than one record, the sound ones show
    // that the index is right: in the first case record 0 passes and record 1 is named. 4000000000
    // is above the int32 maximum of 2147483647, so the parser refuses it. The trailing comma is a
    // syntax error, which is reported for the file with a line and no record index.
    const Case cases[] = {
        {R"([{"ID":1},{"ID":2,"Tittle":"x"}])", {"Day9.json: record 1", "Tittle"}},
        {R"([{"ID":1,"NextID":"soon"}])", {"record 0", "NextID"}},
        {R"([{"ID":1,"SelectIDs":[1,"x"]}])", {"record 0", "SelectIDs"}},
        {R"([{"ID":3},{"ID":4},{"ID":3}])", {"record 2", "duplicate ID 3", "first at record 0"}},
        {R"([{"Title":"no id"}])", {"record 0", "ID is missing"}},
        {R"({"ID":1})", {"Day9.json", "JSON array"}},
        {R"([{"ID":1},])", {"Day9.json", "line 1"}},
        {R"([{"ID":4000000000}])", {"record 0", "ID"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        std::string bytes;
        EXPECT_FALSE(DataTool::BuildFile(c.json, "data/ChatBase/Day9.json", Type("ChatBase"), bytes, errors)) << c.json;
        // Must be fatal, since errors[0] is read next; the exact count also shows that a single
        // fault is not reported twice.
        ASSERT_EQ(errors.size(), 1u) << c.json << ::testing::PrintToString(errors);
        for (const std::string& part : c.expected)
            EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    }
    // ChatBaseList and Vector3 are refused as content types, and chatbase shows that the lookup is
    // case-sensitive.
    EXPECT_EQ(DataTool::RecordType("ChatBaseList"), nullptr);
    EXPECT_EQ(DataTool::RecordType("Vector3"), nullptr);
    EXPECT_EQ(DataTool::RecordType("chatbase"), nullptr);
}

// A small content folder whose references are broken in every way the checker knows.
TEST_F(ContentCheckTest, CheckReportsEachBrokenReference) {
    Write(
        "data/ChatBase/Talk.json",
        R"([{"ID":1,"Talker":9,"NextID":2},{"ID":2,"NextID":-1,"SelectIDs":[1,7]},{"ID":3,"NextID":0,"Content":"%0,A,BGChange"},)"
        R"({"ID":4,"NextID":-1,"Content":"%0,R,SaveAuto2,93%%0,R,SaveAuto2,7%)"
        R"(%0,O,LoadDay,-1%%0,O,LoadDay,97%%0,O,LoadDay,4%%0,O,LoadDay,120%)"
        R"(%-1,J,CalendarEventRegister,1,5%%-1,J,CalendarEventCancel,9,1%%-1,Z,PlayTimeZoom,0,2%"}])");
    // Day 4 has events and so needs days 1 to 3 and 5 to 7; the table has 4, 5 and 6, which leaves
    // 1, 2, 3 and 7 missing. Day 5 needs 2 to 4 and 6 to 8, and lacks 2, 3, 7 and 8. Day 6 lists
    // just event 0 and gets no such error.
    Write("data/Calendars/Calendars.json",
          R"([{"ID":4,"CalendarEventIDs":[1,3,0,0,0]},{"ID":5,"CalendarEventIDs":[1,0]},)"
          R"({"ID":6,"CalendarEventIDs":[0],"TVDialogName":"Talk","TVDialogNum":1}])");
    Write("data/CalendarsEvents/CalendarsEvents.json",
          R"([{"ID":1,"ChatName":"Talk","ChatStartNum":[1,5]},{"ID":2,"ChatName":"Nowhere","ChatStartNum":[1]}])");
    // CharExp_None has no file under CharactersExpression, while CharExp_Two is written next and
    // satisfies character 2.
    Write("data/Characters/Characters.json",
          R"([{"ID":1,"ExpressionDataName":"CharExp_None"},{"ID":2,"ExpressionDataName":"CharExp_Two"}])");
    // A sprite name joins the character and the expression ID, so 2-1 is right for expression 1 of
    // character 2. Two_Angry lacks the numbers, 1-3 names another character, and the last one is a
    // path.
    Write("data/CharactersExpression/CharExp_Two.json",
          R"([{"ID":1,"SpriteName":"2-1"},{"ID":2,"SpriteName":"Two_Angry"},{"ID":3,"SpriteName":"1-3"},)"
          R"({"ID":4,"SpriteName":"../../up"}])");
    Write("data/TEXBackGround/TEXBackGround.json", R"([{"ID":1,"TEXName":"Nowhere"},{"ID":2,"TEXName":"../up"}])");
    // Missing is not a cue of the sheet written next, whose one cue is called Here.
    Write("data/SoundBGM/SoundBGM.json", R"([{"ID":1,"SoundName":"Missing"}])");
    Write("Sound/BGM.json", R"({"Here":{"file":"Sound/BGM/Here.wav","loop":true}})");
    Write("Sound/SFX.json", R"({"Bad":{"file":"../up.wav"}})");

    DataTool::Content content;
    const std::vector<std::string> errors = CheckErrors(content);
    const std::vector<std::string> expected = {
        "Talk.json: record 0 (ID 1): field Talker: no character 9",
        "Talk.json: record 1 (ID 2): field SelectIDs: no line 7",
        "Talk.json: record 2 (ID 3): field NextID: no line 0",
        "Talk.json: record 2 (ID 3): field Content: an instruction is not closed",
        "Talk.json: record 3 (ID 4): field Content: SaveAuto2 names slot 93",
        "Talk.json: record 3 (ID 4): field Content: '%0,O,LoadDay,120%': a day load takes -1, 95 to 99 or",
        "Talk.json: record 3 (ID 4): field Content: '%-1,J,CalendarEventRegister,1,5%': stage 5 is not 1 to 4",
        "Talk.json: record 3 (ID 4): field Content: '%-1,J,CalendarEventCancel,9,1%': script day 9 has no",
        "Talk.json: record 3 (ID 4): field Content: '%-1,Z,PlayTimeZoom,0,2%': a dial starts at a stage 1 to 4",
        "Calendars.json: record 0 (ID 4): field ID: a day with events needs the days 3 either side; no day 1, 2, 3, "
        "7",
        "Calendars.json: record 1 (ID 5): field ID: a day with events needs the days 3 either side; no day 2, 3, 7, "
        "8",
        "Calendars.json: record 0 (ID 4): field CalendarEventIDs: no CalendarsEvents record 3",
        "Calendars.json: record 1 (ID 5): field CalendarEventIDs: a day lists five event IDs",
        "Calendars.json: record 2 (ID 6): field TVDialogNum: line 1 means no programme",
        "CalendarsEvents.json: record 0 (ID 1): field ChatStartNum: table 'Talk' has no line 5",
        "CalendarsEvents.json: record 1 (ID 2): field ChatName: no ChatBase table 'Nowhere'",
        "Characters.json: record 0 (ID 1): field ExpressionDataName: no CharactersExpression table",
        "CharExp_Two.json: record 1 (ID 2): field SpriteName: 'Two_Angry' does not read back as its own expression; "
        "name it '2-2'",
        "CharExp_Two.json: record 2 (ID 3): field SpriteName: '1-3' does not read back",
        "CharExp_Two.json: record 3 (ID 4): field SpriteName: '../../up' does not read back",
        "TEXBackGround.json: record 0 (ID 1): field TEXName: no template Prefabs/ChatBackGround/Nowhere.json",
        "TEXBackGround.json: record 1 (ID 2): field TEXName: '../up' is not a plain name",
        "SoundBGM.json: record 0 (ID 1): field SoundName: no cue 'Missing'",
        "SFX.json: cue Bad: field file: '../up.wav' is not a safe relative path",
    };
    ExpectErrors(errors, expected);
    // The placeholder maker writes pictures under the content folder only: a name that climbs out is dropped.
    for (const Placeholders::Picture& picture : Placeholders::CollectPictures(folder.path(), content))
        EXPECT_EQ(picture.path.find(".."), std::string::npos) << picture.path;
}

// Each built chapter save is read back: it decodes, stands on a day of its chapter and resumes a line
// the content has.
TEST(DataTool, ChapterSavesAreReadBackAgainstTheContent) {
    // Two separate folders keep the saves out of the content tree that LoadContent reads.
    engine::testing::TempFolder content, saves;
    auto write = [](const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(engine::FileLayer::Posix().MakeDirectory(std::filesystem::path(path).parent_path()));
        ASSERT_TRUE(engine::FileLayer::Posix().Write(path, bytes));
    };
    write(content / "data/ChatBase/Talk.json", R"([{"ID":1,"NextID":2},{"ID":2,"NextID":-1}])");
    // Slot 90 + n belongs to chapter n. Days 4, 9 and 10 lie in chapters 1, 4 and 5, which the
    // saves 91, 94 and 95 rely on.
    write(content / "data/Calendars/Calendars.json",
          R"([{"ID":4,"Chapter":1},{"ID":6,"Chapter":2},{"ID":7,"Chapter":3},{"ID":9,"Chapter":4},)"
          R"({"ID":10,"Chapter":5}])");
    // Fills in only the fields these cases vary, plus a format number of 1.
    auto record = [](int day, const char* table, int line) {
        save::GameSaveData r;
        r.set_format(1);
        r.mutable_calendarsavedata()->set_currentday(day);
        r.mutable_chatdata()->set_currentchatdataname(table);
        r.mutable_chatdata()->set_currentchatnum(line);
        return r.SerializeAsString();
    };
    write(saves / "91", record(4, "Talk", 1));
    // The leading 0xFF bytes form a field tag whose low three bits are 7. Protobuf has no such
    // wire type, so parsing fails at once.
    write(saves / "92", "\xff\xff\xff garbage");
    write(saves / "93", record(4, "Talk", 2)); // day 4 is chapter 1
    // Day 9 is right for chapter 4, which leaves the table name as the one error.
    write(saves / "94", record(9, "Nowhere", 1));
    write(saves / "95", record(10, "Talk", 7));
    // 96 was never built.

    DataTool::Content loaded;
    std::vector<std::string> errors;
    ASSERT_TRUE(DataTool::LoadContent(content.path(), loaded, errors)) << ::testing::PrintToString(errors);
    EXPECT_FALSE(DataTool::CheckChapterSaves(saves.path(), loaded, errors));
    const std::vector<std::string> expected = {
        "ChapterSaveData/92: does not decode",
        "ChapterSaveData/93: day 4 belongs to chapter 1, not 3",
        "ChapterSaveData/94: chat table 'Nowhere' is not in the content",
        "ChapterSaveData/95: chat table 'Talk' has no line 7",
        "ChapterSaveData/96: missing",
    };
    ExpectErrors(errors, expected);
}

// Checks name a character, a whole-number attribute and lines of their table; arrow choices have four
// options and "$" key options three fields.
TEST_F(ContentCheckTest, CheckReportsBrokenChecksAndChoices) {
    // AttriDataName A leads to the table CharacterAttri_A written next.
    Write("data/Characters/Characters.json", R"([{"ID":0,"AttriDataName":"A"}])");
    // Attribute 44 holds the whole number 60. The value of attribute 5 is text, so a check against
    // it can't be computed.
    Write("data/CharacterAttribute/CharacterAttri_A.json", R"([{"ID":44,"OriValue":"60"},{"ID":5,"OriValue":"高"}])");
    Write("data/ChatBase/C.json",
          R"([{"ID":1,"NextID":-1,"Content":"%0,N,SkillJudgeRandom,0,44,2,3,19%"},)"
          R"({"ID":2,"NextID":-1,"Content":"%0,N,SkillJudgeFailed,7,44,3%"},)"
          R"({"ID":3,"NextID":-1,"Content":"%0,N,SkillJudgeSuccess,0,5,1,2%"},)"
          R"({"ID":4,"NextID":-1,"Content":"%0,N,SkillJudgeBigFailed,0,99,96,2,落水%"},)"
          R"({"ID":5,"NextID":-1,"Content":"%0,N,SanCheck,0,65,0,1,1D6%%0,N,SanCheck,0,65,1,1,1D6,1%"},)"
          R"({"ID":6,"NextID":-1,"ChatType":"Select","SelectIDs":[7,8,9]},)"
          R"({"ID":7,"NextID":-1,"Content":"↑ 灯"},{"ID":8,"NextID":-1,"Content":"水"},{"ID":9,"NextID":-1},)"
          R"({"ID":10,"NextID":-1,"ChatType":"KeySelect","SelectIDs":[11,12,13]},)"
          R"({"ID":11,"NextID":-1,"Content":"a$b"},{"ID":12,"NextID":-1,"Content":"a$b$"},)"
          R"({"ID":13,"NextID":-1,"Content":"↑ 答"}])");
    // Empty objects are valid sheets. Leaving the files out would make ReadCueSheet report them
    // and upset the error count.
    Write("Sound/BGM.json", "{}");
    Write("Sound/SFX.json", "{}");

    DataTool::Content content;
    const std::vector<std::string> errors = CheckErrors(content);
    const std::vector<std::string> expected = {
        "(ID 1): field Content: SkillJudgeRandom: no line 19 in this table to jump to",
        "(ID 2): field Content: SkillJudgeFailed: no character 7",
        "(ID 3): field Content: SkillJudgeSuccess: attribute 5 of character 0 is not a whole number",
        "(ID 4): field Content: SkillJudgeBigFailed: character 0 has no attribute 99",
        "(ID 5): field Content: SanCheck: takes 6 arguments",
        "(ID 6): field SelectIDs: an arrow choice has four options (up, right, down, left), not 3",
        "(ID 10): field SelectIDs: key option 11 needs three '$'-separated fields",
    };
    ExpectErrors(errors, expected);
}

// A contact's phone starts all name one table, and the line they start on.
TEST_F(ContentCheckTest, CheckReportsPhoneStartsOverTwoTablesOrOnMissingLines) {
    Write("data/ChatBase/Day.json",
          R"([{"ID":1,"NextID":2,"Content":"%-1,G,PhoneIn,8,PhoneA,1%%-1,G,PhoneIn,3,PhoneB,1%"},)"
          R"({"ID":2,"NextID":-1,"Content":"%-1,G,PhoneIn,8,PhoneA,2%%-1,G,PhonePopupIn,8,PhoneB,1%"},)"
          R"({"ID":3,"NextID":-1,"Content":"%-1,G,PhoneIn,3,PhoneB,9%%-1,G,PhoneIn,3,PhoneB%"}])");
    Write("data/ChatBase/PhoneA.json", R"([{"ID":1,"NextID":2},{"ID":2,"NextID":-1}])");
    Write("data/ChatBase/PhoneB.json", R"([{"ID":1,"NextID":-1}])");
    Write("Sound/BGM.json", "{}");
    Write("Sound/SFX.json", "{}");

    DataTool::Content content;
    const std::vector<std::string> errors = CheckErrors(content);
    const std::vector<std::string> expected = {
        "Day.json: record 1 (ID 2): field Content: PhonePopupIn: character 8's phone starts name table 'PhoneB' "
        "here and 'PhoneA' at data/ChatBase/Day.json: record 0 (ID 1)",
        "Day.json: record 2 (ID 3): field Content: PhoneIn: table 'PhoneB' has no line 9",
        "Day.json: record 2 (ID 3): field Content: PhoneIn: takes a character, a table and a line",
    };
    ExpectErrors(errors, expected);
}

TEST(Placeholders, MusicLoopsWithoutAJumpAndCuesSoundDifferent) {
    const std::string harbour = Placeholders::MakeWav({"Sound/BGM/A.wav", "BGM_Harbor", true});
    const std::string night = Placeholders::MakeWav({"Sound/BGM/B.wav", "BGM_Night", true});
    const std::string click = Placeholders::MakeWav({"Sound/SFX/C.wav", "SFX_Click", false});
    // A plain WAV header takes 44 bytes. Having more than that means there are samples, and it
    // keeps the size arithmetic below from wrapping around.
    ASSERT_GT(harbour.size(), 44u);
    EXPECT_EQ(harbour.substr(0, 4), "RIFF");
    // Both are looping music, so the difference has to come from the cue itself and not from the
    // loop flag.
    EXPECT_NE(harbour, night);
    EXPECT_LT(click.size(), harbour.size() / 4);
    // Samples are 16-bit little-endian: bytes 34 12 read as 0x1234, or 4660, and FF FF as -1. The
    // uint8_t casts stop a byte above 0x7F from being sign-extended and spoiling the other half.
    auto sample = [&](size_t i) {
        return static_cast<int16_t>(static_cast<uint8_t>(harbour[44 + 2 * i]) |
                                    (static_cast<uint8_t>(harbour[45 + 2 * i]) << 8));
    };
    // Two bytes per sample. The limit of 1500 checked below is a small step on a scale from -32768
    // to 32767, so a loop that jumped at its seam would fail.
    const size_t count = (harbour.size() - 44) / 2;
    // The last sample leads into the first as smoothly as any two neighbours do.
    EXPECT_LT(std::abs(sample(count - 1) - sample(0)), 1500);
}

// Observations name an existing table holding their lines and a character (or 0, a place); the script's
// observation commands name an existing observation.
TEST_F(ContentCheckTest, CheckReportsBrokenObservations) {
    Write("data/Characters/Characters.json", R"([{"ID":4}])");
    Write("data/ChatBase/Look.json", R"([{"ID":1,"NextID":-1},{"ID":2,"NextID":-1}])");
    // ObserveOpen 1 names a real observation, and ObserveClose has no argument and passes. 9 is a
    // number without a record; x is not a number, and both get the same kind of message.
    Write("data/ChatBase/Scene.json",
          R"([{"ID":1,"NextID":-1,"Content":"%-1,L,ObserveOpen,1%%-1,L,ObserveOver,9%%-1,L,ObserveClose%"},)"
          R"({"ID":2,"NextID":-1,"Content":"%-1,L,ObserveOpen,x%"}])");
    Write("data/ChatObserveID/ChatObserveID.json",
          R"([{"ID":1,"Title":"Look","CharacterID":0,"ObserveChoiseIDs":[1,2],"ObserveOverIDs":[2,3]},)"
          R"({"ID":2,"Title":"Look","CharacterID":7,"ObserveChoiseIDs":[1,1,1,1,1]},)"
          R"({"ID":3,"Title":"Gone","CharacterID":4,"ObserveChoiseIDs":[1]}])");
    Write("Sound/BGM.json", "{}");
    Write("Sound/SFX.json", "{}");

    DataTool::Content content;
    const std::vector<std::string> errors = CheckErrors(content);
    const std::vector<std::string> expected = {
        "ChatObserveID.json: record 0 (ID 1): field ObserveOverIDs: table 'Look' has no line 3",
        "ChatObserveID.json: record 1 (ID 2): field CharacterID: no character 7",
        "ChatObserveID.json: record 1 (ID 2): field ObserveChoiseIDs: the observation screen has four rows, not 5",
        "ChatObserveID.json: record 2 (ID 3): field Title: no ChatBase table 'Gone'",
        "Scene.json: record 0 (ID 1): field Content: ObserveOver names no ChatObserveID record ('9')",
        "Scene.json: record 1 (ID 2): field Content: ObserveOpen names no ChatObserveID record ('x')",
    };
    ExpectErrors(errors, expected);
}
} // namespace
} // namespace game
