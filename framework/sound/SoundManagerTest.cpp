/*
 * Exercises the sound manager on assets it writes itself: five-second waves, two cue sheets and
 * two small record tables, which the fixture creates before it initialises the manager. Tests then
 * call the manager and read the resulting state back from the audio sources, found through the
 * manager's public members. Delayed starts happen only as StepSeconds moves the engine on, so the
 * replay tests bracket each delay with a check before and after it. The content test at the end,
 * built only with a content folder, uses no manager and compares the shipped tables with the
 * shipped sheets.
 */
#include "framework/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AudioFixture.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

using engine::AudioSource;

// A sound manager on the silent mixer with small tables of its own:
// music 1 "Harbor", 2 "Night", 5 "Trigger_BGM_Beat", blur cues 999 and 1000;
// sounds 1 "Knock", 5 "Steps", 19 "Never", 1002 "Typing", 1003 "Click".
class SoundManagerTest : public engine::testing::AudioFixture {
protected:
    // The order matters: waves, sheets and tables are written first, then the tables are loaded,
    // and the manager is initialised last, when all it draws on is in place.
    void SetUp() override {
        AudioFixture::SetUp();
        // Five seconds outlasts every test here, the longest of which steps just under one second,
        // so a cue that does not loop cannot end by itself before a check.
        for (const char* cue : {"Harbor", "Night", "Trigger_BGM_Beat", "BlurOn", "BlurOff"})
            WriteWav(std::string("Sound/BGM/") + cue + ".wav", 5.0);
        for (const char* cue : {"Knock", "Steps", "Never", "Typing", "Click"})
            WriteWav(std::string("Sound/SFX/") + cue + ".wav", 5.0);
        WriteCueSheet("BGM", Sheet("BGM", {"Harbor", "Night", "Trigger_BGM_Beat", "BlurOn", "BlurOff"}));
        WriteCueSheet("SFX", Sheet("SFX", {"Knock", "Steps", "Never", "Typing", "Click"}));
        m_data.WriteData(
            "SoundBGM",
            Records<data::SoundBGM>(
                {{1, "Harbor"}, {2, "Night"}, {5, "Trigger_BGM_Beat"}, {999, "BlurOn"}, {1000, "BlurOff"}}));
        m_data.WriteData(
            "SoundSFX",
            Records<data::SoundSFX>({{1, "Knock"}, {5, "Steps"}, {19, "Never"}, {1002, "Typing"}, {1003, "Click"}}));
        // A table that fails to load ends the setup at this point; gtest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(DataManager<data::SoundBGM>::Init());
        ASSERT_TRUE(DataManager<data::SoundSFX>::Init());
        MonoCenter::CreatMonoCenter();
        ResetGameSingletons();
        sound().Init(ModuleType::NULL_);
    }
    // Undoes the setup backwards: the game singletons go while the tables are still loaded, and
    // the audio engine goes last.
    void TearDown() override {
        ResetGameSingletons();
        DataManager<data::SoundBGM>::Release();
        DataManager<data::SoundSFX>::Release();
        AudioFixture::TearDown();
    }

    static SoundManager& sound() { return SoundManager::Instance(); }

    // Builds the JSON text of a cue sheet. The text starts as a lone brace of size 1, so the first
    // cue gets no comma and later ones do. Sheet("SFX", {"Knock"}) maps Knock to the file
    // Sound/SFX/Knock.wav. Names are not escaped, so they must hold no quotes or backslashes.
    static std::string Sheet(const std::string& folder, const std::vector<std::string>& cues) {
        std::string text = "{";
        for (const std::string& cue : cues)
            text += (text.size() > 1 ? "," : "") +
                    ("\"" + cue + "\": {\"file\": \"Sound/" + folder + "/" + cue + ".wav\"}");
        return text + "}";
    }
    // Serialises one protobuf message per pair and joins them with ListBytes into the bytes of a
    // table file. T can be any record type with an id and a soundname field.
    template <typename T> static std::string Records(const std::vector<std::pair<int, std::string>>& entries) {
        std::vector<std::string> records;
        for (const auto& [id, name] : entries) {
            T record;
            record.set_id(id);
            record.set_soundname(name);
            records.push_back(record.SerializeAsString());
        }
        return testing::ListBytes(records);
    }

    // Null while the id has no source, which lets a test tell a sound that was never started from
    // one that was stopped.
    static AudioSource* SFX(int id) { return sound().sourceSFXs.GetValue(id).Get(); }
    static AudioSource* Effect(int id) { return sound().sourceSoundEFXs.GetValue(id).Get(); }
    // Looks the source up on each call, so after another Init it gives the new one. It
    // dereferences without a check and needs a manager that has been initialised.
    static AudioSource& BGM() { return *sound().sourceBGM.Get(); }
    static AudioSource& Trigger() { return *sound().sourceBGM_Trigger.Get(); }

    testing::DataFolder m_data;
};

TEST_F(SoundManagerTest, MusicSourcesLoopAndFadeOverOneSecond) {
    for (AudioSource* source : {&BGM(), &Trigger()}) {
        EXPECT_EQ(source->owner().name(), "AudioTarget");
        EXPECT_EQ(source->cueSheet(), "BGM");
        // The loop flag is an optional, so this asks for a flag that was set to true; an unset one
        // fails.
        EXPECT_EQ(source->loop(), std::optional<bool>(true));
        EXPECT_EQ(source->fadeInTime(), 1000);
        EXPECT_EQ(source->fadeOutTime(), 1000);
    }
}

struct SilentCase {
    const char* name;
    SoundType type;
    int id;
};

// The cases differ in why they are silent: 19 is in the table and is refused by its id, 77 is in
// neither table, and id 1 exists in both, so the last case is silent because of its type. Nothing
// is reset between cases, so a source made by one would fail the later ones too.
TEST_F(SoundManagerTest, SoundNineteenAndUnknownIdsPlayNothingAndMakeNoSource) {
    const SilentCase cases[] = {
        {"SFX 19", SoundType::SFX, 19},      {"unknown SFX", SoundType::SFX, 77}, {"unknown menu", SoundType::Menu, 77},
        {"unknown BGM", SoundType::BGM, 77}, {"All", SoundType::All, 1},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        sound().PlaySound(c.type, c.id, false, false);
        EXPECT_TRUE(sound().sourceSFXs.empty());
        EXPECT_TRUE(sound().sourceSoundMenus.empty());
        EXPECT_FALSE(BGM().isPlaying());
        EXPECT_FALSE(Trigger().isPlaying());
    }
}

// Both orders are tried, looping first and looping second. Together they rule out a flag that
// follows the latest play as well as one that stays on once any play has asked for it.
TEST_F(SoundManagerTest, TheFirstPlayOfAnIdFixesItsLoopFlag) {
    sound().PlaySound(SoundType::SFX, 5, true, false);
    sound().PlaySound(SoundType::SFX, 5, false, false);
    ASSERT_NE(SFX(5), nullptr);
    EXPECT_EQ(SFX(5)->loop(), std::optional<bool>(true));
    EXPECT_EQ(SFX(5)->cueSheet(), "SFX");
    EXPECT_EQ(SFX(5)->fadeInTime(), 0);
    EXPECT_EQ(sound().sourceSFXs.size(), 1u);

    sound().PlaySound(SoundType::Menu, 1003, false, false);
    sound().PlaySound(SoundType::Menu, 1003, true, false);
    ASSERT_EQ(sound().sourceSoundMenus.size(), 1u);
    EXPECT_EQ(sound().sourceSoundMenus.GetValue(1003)->loop(), std::optional<bool>(false));
    EXPECT_EQ(sound().sourceSoundMenus.GetValue(1003)->cueName(), "Click");
}

struct TypingCase {
    const char* name;
    bool lineFinished;
    bool pausedAfterResume;
};

// The armed sound counts as playing and paused at once. Sound 1 is the control: it must resume in
// both cases, so a typing sound that stays paused is held back by the finished line and not by a
// resume that did nothing.
TEST_F(SoundManagerTest, TheTypingSoundIsArmedPausedAndResumesOnlyWhileALineTypes) {
    const TypingCase cases[] = {{"line finished", true, true}, {"line typing", false, false}};
    UIChat& chat = engine::SceneObject::Create("UIChat").AddComponent<UIChat>();
    // The manager finds the chat screen through the chat manager, so the test's own screen has to
    // be registered there before the first resume.
    ChatManager::Instance().uichat = Ref<UIChat>(chat);
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        sound().PlaySound(SoundType::SFX, 1002, true, true);
        sound().PlaySound(SoundType::SFX, 1, false, false);
        ASSERT_NE(SFX(1002), nullptr);
        EXPECT_TRUE(SFX(1002)->isPlaying());
        EXPECT_TRUE(SFX(1002)->paused());
        chat.isFinishedCurrentChat = c.lineFinished;
        sound().Pause(SoundType::SFX, true);
        EXPECT_TRUE(SFX(1)->paused());
        sound().Pause(SoundType::SFX, false);
        EXPECT_FALSE(SFX(1)->paused());
        EXPECT_EQ(SFX(1002)->paused(), c.pausedAfterResume);
    }
    // Resuming everything takes no notice of the line.
    chat.isFinishedCurrentChat = true;
    // Armed again because the last case left the sound running; without this the check below would
    // pass even if the resume did nothing.
    sound().PlaySound(SoundType::SFX, 1002, true, true);
    sound().Pause(SoundType::All, false);
    EXPECT_FALSE(SFX(1002)->paused());
}

TEST_F(SoundManagerTest, TriggerMusicPlaysBesideTheMusicAndIgnoresPausing) {
    sound().PlaySound(SoundType::BGM, 1, false, false);
    sound().PlaySound(SoundType::BGM, 5, false, false);
    EXPECT_EQ(BGM().cueName(), "Harbor");
    EXPECT_EQ(Trigger().cueName(), "Trigger_BGM_Beat");
    EXPECT_TRUE(BGM().isPlaying());
    EXPECT_TRUE(Trigger().isPlaying());
    // Both types reach the music source and neither reaches the trigger source.
    for (SoundType type : {SoundType::BGM, SoundType::All}) {
        sound().Pause(type, true);
        EXPECT_TRUE(BGM().paused());
        EXPECT_FALSE(Trigger().paused());
        sound().Pause(type, false);
        EXPECT_FALSE(BGM().paused());
    }
    sound().PlaySound(SoundType::BGM, 2, false, true); // armed paused
    EXPECT_EQ(BGM().cueName(), "Night");
    EXPECT_TRUE(BGM().paused());
    // Unlike a pause, shutting the music stops both sources, including the main one that is only
    // armed here.
    sound().ShutBGM();
    EXPECT_FALSE(BGM().isPlaying());
    EXPECT_FALSE(Trigger().isPlaying());
}

// A refused BlurBGM shows as a missing source for cue 1000, since an effect source is made on the
// first play of its id.
TEST_F(SoundManagerTest, TheBlurLockHoldsUntilItsHolderClearsIt) {
    sound().BlurBGM(true, true);
    ASSERT_NE(Effect(999), nullptr);
    EXPECT_TRUE(Effect(999)->isPlaying());
    EXPECT_EQ(Effect(999)->cueSheet(), "BGM");
    sound().BlurBGM(false, false); // the settings screen cannot lift it
    EXPECT_EQ(Effect(1000), nullptr);
    // Clearing the lock is a plain write to the public field; it plays nothing by itself, and the
    // next BlurBGM call is the one that takes effect.
    sound().blurBGMlock = false;
    sound().BlurBGM(false, false);
    ASSERT_NE(Effect(1000), nullptr);
    EXPECT_TRUE(Effect(1000)->isPlaying());
    sound().PlaySoundEFX(SoundType::SFX, 999, true); // effects are music cues only
    EXPECT_EQ(sound().sourceSoundEFXs.size(), 2u);
}

// The trigger music comes last in the list, after the sounds, whatever the order of play. Knock is
// stopped before the snapshot, so Steps is the only sound in it.
TEST_F(SoundManagerTest, TheSnapshotListsOnlyWhatPlays) {
    EXPECT_TRUE(sound().SoundSaveData().empty());

    sound().PlaySound(SoundType::BGM, 1, false, false);
    sound().PlaySound(SoundType::SFX, 5, true, false);
    sound().PlaySound(SoundType::SFX, 1, false, false);
    sound().ShutSFX(1);
    sound().PlaySound(SoundType::BGM, 5, false, false);
    std::vector<SoundSaveData> saved = sound().SoundSaveData();
    // Fatal on purpose: the lines below index the list up to 2.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].type, SoundType::BGM);
    EXPECT_EQ(saved[0].cueName, "Harbor");
    EXPECT_EQ(saved[1].type, SoundType::SFX);
    EXPECT_EQ(saved[1].cueName, "Steps");
    EXPECT_TRUE(saved[1].isLoop);
    EXPECT_EQ(saved[2].cueName, "Trigger_BGM_Beat");

    // Trigger music stopped before the save does not come back with the load.
    Trigger().Stop();
    saved = sound().SoundSaveData();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.back().type, SoundType::SFX);
}

// The steps add up to 0.15, 0.21 and 0.31 s, which fall before the music delay of 0.2 s, between
// the two delays, and after the trigger delay of 0.3 s.
TEST_F(SoundManagerTest, AReplayStartsMusicAfterItsDelaysAndKeepsWhatAlreadyPlays) {
    sound().LoadSoundSaveData({{SoundType::BGM, "Night", true},
                               {SoundType::SFX, "Knock", false},
                               {SoundType::BGM, "", true},
                               {SoundType::BGM, "Trigger_BGM_Beat", true}});
    StepSeconds(0.15);
    EXPECT_FALSE(BGM().isPlaying());
    StepSeconds(0.06);
    EXPECT_TRUE(BGM().isPlaying());
    EXPECT_EQ(BGM().cueName(), "Night");
    EXPECT_FALSE(Trigger().isPlaying());
    StepSeconds(0.1);
    EXPECT_TRUE(Trigger().isPlaying());
    EXPECT_TRUE(sound().sourceSFXs.empty()); // saved sounds are not replayed

    const int bgmChannel = BGM().channel();
    const int triggerChannel = Trigger().channel();
    sound().LoadSoundSaveData({{SoundType::BGM, "Night", true}, {SoundType::BGM, "Trigger_BGM_Beat", true}});
    // Runs past both delays, so both replays have come due when the channels are compared.
    StepSeconds(0.4);
    EXPECT_EQ(BGM().channel(), bgmChannel); // not restarted
    EXPECT_EQ(Trigger().channel(), triggerChannel);

    // A source that stopped with that cue starts it again.
    sound().ShutBGM();
    sound().LoadSoundSaveData({{SoundType::BGM, "Night", true}});
    StepSeconds(0.25);
    EXPECT_TRUE(BGM().isPlaying());
}

// At half speed 0.3 s of stepping is 0.15 s of game time, short of the 0.2 s delay; 0.45 s is
// 0.225 s, just past it.
TEST_F(SoundManagerTest, ReplayWaitsStretchWithTheEngineTimeScale) {
    engine::Time::timeScale(0.5f);
    sound().LoadSoundSaveData({{SoundType::BGM, "Harbor", true}});
    StepSeconds(0.3);
    EXPECT_FALSE(BGM().isPlaying());
    StepSeconds(0.15);
    EXPECT_TRUE(BGM().isPlaying());
    // The scale is global engine state and is put back here. The checks above are not fatal, so
    // this line runs even when one of them fails.
    engine::Time::timeScale(1.0f);
}

TEST_F(SoundManagerTest, CategoryVolumesAndShutDown) {
    sound().SetAllBGMVolume(0.25f);
    sound().SetAllSFXVolume(0.5f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::categoryVolume("BGM"), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::categoryVolume("SFX"), 0.5f);
    sound().PlaySound(SoundType::BGM, 1, false, false);
    sound().PlaySound(SoundType::SFX, 1, true, false);
    sound().ShutDown();
    EXPECT_FALSE(BGM().isPlaying());
    // The source is still in the map after the shutdown: ShutDown stops sources but does not
    // remove them.
    EXPECT_FALSE(SFX(1)->isPlaying());
    EXPECT_EQ(sound().moduleState(), ModuleState::Shutdown);
}

TEST_F(SoundManagerTest, AnotherInitDropsTheSourcesItMadeBefore) {
    sound().PlaySound(SoundType::BGM, 1, false, false);
    sound().PlaySound(SoundType::SFX, 1, true, false);
    // A Ref does not keep its object alive: it turns false once the source is destroyed, which is
    // what the check after the frame step relies on.
    const Ref<AudioSource> oldBgm = sound().sourceBGM;
    sound().Init(ModuleType::NULL_);
    StepFrames(1);
    EXPECT_FALSE(oldBgm);
    EXPECT_TRUE(sound().sourceSFXs.empty());
    EXPECT_FALSE(BGM().isPlaying());
}

#ifdef MISTLIGHT_CONTENT_DIR
// Every cue the shipped sound tables name is in the shipped cue sheet of its kind.
TEST(SoundContentTest, TheShippedCueSheetsListEveryCueOfTheTables) {
    const std::filesystem::path content = MISTLIGHT_CONTENT_DIR;
    // Parsing with exceptions off turns a missing or malformed file into a discarded value, which
    // is neither object nor array, so the ASSERTs on the result catch it.
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    };
    for (const auto& [table, sheet] : {std::pair{"SoundBGM", "BGM"}, std::pair{"SoundSFX", "SFX"}}) {
        SCOPED_TRACE(table);
        const nlohmann::json cues = read(content / "Sound" / (std::string(sheet) + ".json"));
        ASSERT_TRUE(cues.is_object());
        // Counts the records checked, so that an empty table folder fails instead of passing with
        // nothing compared.
        int names = 0;
        for (const auto& file : std::filesystem::directory_iterator(content / "data" / table)) {
            const nlohmann::json records = read(file.path());
            ASSERT_TRUE(records.is_array()) << file.path();
            for (const nlohmann::json& record : records) {
                const std::string name = record.value("SoundName", std::string());
                EXPECT_TRUE(cues.contains(name)) << name << " of " << file.path();
                ++names;
            }
        }
        EXPECT_GT(names, 0);
    }
}
#endif

} // namespace
} // namespace game
