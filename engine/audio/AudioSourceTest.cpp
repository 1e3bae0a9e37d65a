/*
 * Runs AudioSource against the silent mixer, so that playback depends on the number of frames
 * stepped and not on a sound device. A test makes sources on one of the cue sheets, drives them
 * through Play, Pause and Stop, steps frames and then compares the source's own status with the
 * state the mixer keeps for its channel. Both sides matter because they can differ on purpose: a
 * stopped source may still be heard fading. Frame counts are read at 60 per second, so 6 frames
 * make 0.1 s. The last test needs no source and feeds hand-made bytes to the length reader.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/testing/AudioFixture.h"

namespace engine {
namespace {

// Sheets: BGM has two looping tracks; SFX has a 0.1 s click, a looping hum and a few broken cues.
class AudioSourceTest : public testing::AudioFixture {
protected:
    // Clip lengths matter to the frame counts below: a change to click's 0.1 s or hum's 0.5 s
    // shifts when cues end. Echo goes off because several tests provoke log lines, and the counts
    // are reset last so that nothing logged during setup is counted.
    void SetUp() override {
        AudioFixture::SetUp();
        WriteWav("Sound/click.wav", 0.1);
        WriteWav("Sound/hum.wav", 0.5);
        WriteWav("Sound/a.wav", 2.0);
        WriteWav("Sound/b.wav", 2.0);
        WriteFile("Sound/broken.wav", "not a sound");
        WriteCueSheet("BGM", R"({"A": {"file": "Sound/a.wav", "loop": true, "volume": 0.8},
                                 "B": {"file": "Sound/b.wav", "loop": true}})");
        WriteCueSheet("SFX", R"({"Click": {"file": "Sound/click.wav"},
                                 "Hum": {"file": "Sound/hum.wav", "loop": true},
                                 "Missing": {"file": "Sound/none.wav"},
                                 "Escape": {"file": "../secret.wav"},
                                 "NoFile": {"loop": true},
                                 "BadLoop": {"file": "Sound/click.wav", "loop": "yes"}})");
        Log::SetEcho(false);
        Log::ResetCounts();
    }
    void TearDown() override {
        Log::SetEcho(true);
        AudioFixture::TearDown();
    }
    // Follows the source's current voice, so after another Play it can refer to a different
    // channel. Tests that watch a fading tail keep the channel number instead.
    const SilentMixer::Channel& Heard(const AudioSource& source) const { return silent->channel(source.channel()); }
};

// The sixth frame brings the elapsed time to 0.1 s, and reaching the length is enough to end the
// clip. The later count of 1 proves the channel switch: a replay on the first channel would have
// counted 2.
TEST_F(AudioSourceTest, NonLoopingCueEndsAfterItsLength) {
    AudioSource& source = MakeSource("SFX");
    EXPECT_EQ(source.status(), AudioStatus::Stopped);
    source.Play("Click");
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    EXPECT_TRUE(silent->Playing(source.channel()));
    EXPECT_FALSE(Heard(source).loop);

    StepFrames(5); // 0.083 s of a 0.1 s clip
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    StepFrames(1);
    EXPECT_EQ(source.status(), AudioStatus::PlayEnded);
    EXPECT_FALSE(silent->Playing(source.channel()));
    EXPECT_EQ(source.cueName(), "Click");

    source.Play(); // the kept cue name plays again
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    EXPECT_EQ(Heard(source).plays, 1) << "the second play went to the source's other channel";
}

// The source's flag is optional, so false and unset differ: Hum with false plays once, while Hum
// with no flag loops as its sheet says. Sixty frames are 1 s, past the end of both clips, so a cue
// still playing must be looping.
TEST_F(AudioSourceTest, LoopFollowsTheSourceFlagElseTheCue) {
    struct Case {
        const char* cue;
        std::optional<bool> sourceLoop;
        bool loops;
    };
    const Case cases[] = {
        {"Click", std::nullopt, false}, {"Hum", std::nullopt, true}, {"Click", true, true}, {"Hum", false, false}};
    for (const Case& c : cases) {
        AudioSource& source = MakeSource("SFX");
        source.loop(c.sourceLoop);
        source.Play(c.cue);
        EXPECT_EQ(Heard(source).loop, c.loops) << c.cue;
        StepFrames(60);
        EXPECT_EQ(source.status(), c.loops ? AudioStatus::Playing : AudioStatus::PlayEnded) << c.cue;
    }
}

// One second of pause is ten times the click's length. The clip then needs its full 6 frames after
// resuming, which shows that no time was added while it was held.
TEST_F(AudioSourceTest, PauseHoldsPlaybackAndStopKeepsTheCueName) {
    AudioSource& source = MakeSource("SFX");
    source.Pause(true);
    EXPECT_FALSE(source.paused()) << "pausing what does not play does nothing";

    source.Play("Click");
    source.Pause(true);
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    EXPECT_TRUE(Heard(source).paused);
    StepFrames(60);
    EXPECT_EQ(source.status(), AudioStatus::Playing) << "a paused clip does not run out";

    source.Pause(false);
    EXPECT_FALSE(Heard(source).paused);
    StepFrames(6);
    EXPECT_EQ(source.status(), AudioStatus::PlayEnded);

    // Pausing first makes the second Play meet a paused cue, which has to stop at once without a
    // fade. The pause must not carry over to the new voice, or the new cue would hang silently.
    source.Play("Hum");
    source.Pause(true);
    source.Play("Hum");
    EXPECT_FALSE(source.paused()) << "a new play starts unpaused";
    EXPECT_FALSE(Heard(source).paused);

    source.Stop();
    EXPECT_EQ(source.status(), AudioStatus::Stopped);
    EXPECT_FALSE(silent->Playing(source.channel()));
    EXPECT_EQ(source.cueName(), "Hum");
    source.Pause(false);
    EXPECT_EQ(source.status(), AudioStatus::Stopped);
}

// With fades of 1000 ms, 30 frames move the gain by 0.5. B has no volume in its sheet and reaches
// 1.0, while A is scaled by 0.8 and so stands at 0.4 halfway. The number of the first channel is
// saved because channel() moves on to the new cue at the next Play.
TEST_F(AudioSourceTest, FadesRampOnUnscaledTimeAndCrossFadeUsesBothChannels) {
    AudioSource& music = MakeSource("BGM", 1000);
    Time::timeScale(0.0f); // the game is paused; fades still run
    music.Play("B");
    const int first = music.channel();
    EXPECT_EQ(silent->channel(first).volume, 0.0f) << "starts silent";
    StepFrames(30);
    EXPECT_NEAR(silent->channel(first).volume, 0.5f, 0.02f);
    StepFrames(30);
    EXPECT_NEAR(silent->channel(first).volume, 1.0f, 1e-5f);

    music.Play("A");
    const int second = music.channel();
    ASSERT_NE(first, second);
    StepFrames(30);
    EXPECT_NEAR(silent->channel(first).volume, 0.5f, 0.02f);
    EXPECT_NEAR(silent->channel(second).volume, 0.4f, 0.02f) << "the cue's own volume 0.8 applies";
    // That makes 61 frames since the change, one more than the fade's 60, so rounding in the
    // summed gain cannot leave the old cue just above zero and still playing.
    StepFrames(31);
    EXPECT_FALSE(silent->Playing(first)) << "the old cue is gone once faded out";
    EXPECT_NEAR(silent->channel(second).volume, 0.8f, 1e-5f);
    EXPECT_EQ(music.status(), AudioStatus::Playing);

    music.Stop();
    EXPECT_EQ(music.status(), AudioStatus::Stopped) << "stopped at once, heard fading";
    StepFrames(30);
    EXPECT_TRUE(silent->Playing(second));
    EXPECT_NEAR(silent->channel(second).volume, 0.4f, 0.02f);
    StepFrames(31);
    EXPECT_FALSE(silent->Playing(second));
    EXPECT_EQ(music.status(), AudioStatus::Stopped);
    Time::timeScale(1.0f);
}

// Ten frames are a sixth of the 1 s fade, so a new cue arrives while the previous one is still
// fading in. With two voices per source, a third cue has to take the channel of the older tail.
// The sum runs over the whole mixer, so a voice left behind on another channel would be counted
// too.
TEST_F(AudioSourceTest, ChangingCuesQuicklyNeverPlaysMoreThanTwoChannels) {
    AudioSource& music = MakeSource("BGM", 1000);
    for (const char* cue : {"A", "B", "A", "B"}) {
        music.Play(cue);
        StepFrames(10);
    }
    int playing = 0;
    for (int c = 0; c < silent->channelCount(); ++c)
        playing += silent->Playing(c);
    EXPECT_EQ(playing, 2);
    EXPECT_EQ(music.cueName(), "B");
}

// No frame is stepped here, so the expected volumes hold only if the setters reach the mixer at
// once. For hum the product is 0.5 of its own × 0.5 of the category = 0.25, and unmuting has to
// bring back that same value.
TEST_F(AudioSourceTest, CategoryVolumesAndMuteMultiplyEverySourceOfTheCategory) {
    AudioSource& music = MakeSource("BGM");
    AudioSource& click = MakeSource("SFX");
    AudioSource& hum = MakeSource("SFX");
    music.Play("A"); // cue volume 0.8
    click.loop(true);
    click.Play("Click");
    hum.Play("Hum");
    hum.volume(0.5f);

    AudioEngine::categoryVolume("SFX", 0.5f);
    EXPECT_NEAR(Heard(music).volume, 0.8f, 1e-5f);
    EXPECT_NEAR(Heard(click).volume, 0.5f, 1e-5f);
    EXPECT_NEAR(Heard(hum).volume, 0.25f, 1e-5f);

    AudioEngine::mute(true);
    for (AudioSource* s : {&music, &click, &hum})
        EXPECT_EQ(Heard(*s).volume, 0.0f);
    EXPECT_EQ(hum.status(), AudioStatus::Playing) << "mute silences, it does not stop";
    AudioEngine::mute(false);
    EXPECT_NEAR(Heard(hum).volume, 0.25f, 1e-5f);

    AudioEngine::categoryVolume("SFX", 7.0f);
    EXPECT_EQ(AudioEngine::categoryVolume("SFX"), 1.0f) << "clamped";
    // Moving hum out of its default category, the sheet name SFX, puts it under BGM's volume, so
    // setting that to 0 silences both hum and music.
    hum.category("BGM");
    AudioEngine::categoryVolume("BGM", 0.0f);
    EXPECT_EQ(Heard(hum).volume, 0.0f);
    EXPECT_EQ(Heard(music).volume, 0.0f);
}

// The cases cover an unknown cue, an absent file, a path that leaves the sound folder, a cue
// without a file, a loop flag of the wrong type, an empty cue name, an absent sheet and a sheet
// name with a path in it.
TEST_F(AudioSourceTest, CueThatCannotPlayReportsErrorWithOneLogLine) {
    struct Case {
        const char* sheet;
        const char* cue;
    };
    const Case cases[] = {{"SFX", "Nope"},    {"SFX", "Missing"}, {"SFX", "Escape"},   {"SFX", "NoFile"},
                          {"SFX", "BadLoop"}, {"SFX", ""},        {"Voices", "Click"}, {"../SFX", "Click"}};
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(c.sheet);
        source.loop(true);
        // Hum plays first so that the failing cue also has something to stop. It comes from the
        // same sheet as the bad entries, which shows that one bad cue does not spoil its
        // neighbours. The other sheets have no Hum, and trying it there would fail by itself.
        if (std::string(c.sheet) == "SFX") {
            source.Play("Hum");
            ASSERT_EQ(source.status(), AudioStatus::Playing);
        }
        // Reset after Hum has started, so that the count of one covers the failing Play alone.
        Log::ResetCounts();
        source.Play(c.cue);
        EXPECT_EQ(source.status(), AudioStatus::Error) << c.cue;
        EXPECT_EQ(Log::WarningCount() + Log::ErrorCount(), 1) << c.sheet << "/" << c.cue;
        EXPECT_EQ(source.cueName(), c.cue);
        EXPECT_FALSE(silent->Playing(source.channel()));
        // Stopping Hum leaves a finished entry in the mixer's queue; the next frame must not turn
        // Error into PlayEnded because of it.
        StepFrames(1);
        EXPECT_EQ(source.status(), AudioStatus::Error);
    }
}

// The text in the file starts with neither a WAV nor an Ogg signature, so the mixer refuses it. A
// valid file is then written to the same path, so the second Error can come only from the
// remembered failure.
TEST_F(AudioSourceTest, FileThatDoesNotDecodeReportsErrorAndIsNotReadAgain) {
    WriteCueSheet("Broken", R"({"X": {"file": "Sound/broken.wav"}})");
    AudioSource& source = MakeSource("Broken");
    source.Play("X");
    EXPECT_EQ(source.status(), AudioStatus::Error);
    WriteWav("Sound/broken.wav", 1.0);
    source.Play("X");
    EXPECT_EQ(source.status(), AudioStatus::Error) << "the failure is remembered until the sheets reload";
    AudioEngine::ReloadCueSheets();
    source.Play("X");
    EXPECT_EQ(source.status(), AudioStatus::Playing);
}

TEST_F(AudioSourceTest, SourcesTakeTwoChannelsAndGiveThemBackWhenDestroyed) {
    AudioSource& a = MakeSource("SFX");
    AudioSource& b = MakeSource("SFX");
    EXPECT_NE(a.channel(), b.channel());
    b.loop(true);
    b.Play("Click");
    // Copied before the owner is destroyed, because b must not be used after the next frame.
    const int channel = b.channel();
    b.owner().Destroy();
    StepFrames(1);
    EXPECT_FALSE(silent->Playing(channel)) << "a destroyed source is silenced";

    AudioSource& c = MakeSource("SFX");
    c.Play("Click");
    EXPECT_NE(c.channel(), a.channel());
    EXPECT_LE(silent->channelCount(), 16) << "freed channels are reused";
    StepFrames(10);
    EXPECT_EQ(c.status(), AudioStatus::PlayEnded) << "no stale end from the destroyed source confuses it";
}

// N0 is the clip loaded longest ago, yet it is still playing, so making room for the other 39 must
// pass it over. It loops, since its 0.05 s would otherwise run out within the 10 frames stepped.
TEST_F(AudioSourceTest, ClipCacheStaysSmallAndKeepsClipsInUse) {
    std::string sheet = "{";
    for (int i = 0; i < 40; ++i) {
        WriteWav("Sound/n" + std::to_string(i) + ".wav", 0.05);
        sheet += (i ? "," : "") + std::string("\"N") + std::to_string(i) + "\": {\"file\": \"Sound/n" +
                 std::to_string(i) + ".wav\", \"loop\": true}";
    }
    WriteCueSheet("Many", sheet + "}");
    AudioSource& first = MakeSource("Many");
    first.Play("N0");
    AudioSource& other = MakeSource("Many");
    for (int i = 1; i < 40; ++i)
        other.Play("N" + std::to_string(i));
    EXPECT_EQ(AudioEngine::cachedClipCount(), AudioEngine::kMaxCachedClips);
    StepFrames(10);
    EXPECT_EQ(first.status(), AudioStatus::Playing);
    ASSERT_TRUE(Heard(first).clip);
    EXPECT_EQ(Heard(first).clip->path(), install / "Sound/n0.wav");
}

// Strings with zero bytes are built with explicit lengths, since a plain literal would end at the
// first zero. The first page has one segment, so its packet starts at byte 28 and the rate, 44 AC
// 00 00 = 44100, lies 12 bytes further on. The granule gives 88200 / 44100 = 2 s.
TEST(SilentMixerTest, SoundLengthOfWavAndOgg) {
    // A minimal Ogg Vorbis stream: identification page (44.1 kHz) and a last page at granule 88200.
    std::string ogg = std::string("OggS\0\x02", 6) + std::string(8, '\0') + std::string(12, '\0') + "\x01\x1e";
    ogg += std::string("\x01vorbis", 7) + std::string(4, '\0') + "\x02" + std::string("\x44\xac\0\0", 4) +
           std::string(14, '\0');
    std::string last = std::string("OggS\0\x04", 6);
    for (int i = 0; i < 8; ++i)
        last.push_back(char((uint64_t(88200) >> (8 * i)) & 0xff));
    EXPECT_NEAR(SilentMixer::SoundLength(ogg + last + std::string(13, '\0')), 2.0, 1e-9);
    EXPECT_EQ(SilentMixer::SoundLength("OggS"), 0.0);
    EXPECT_EQ(SilentMixer::SoundLength(""), 0.0);
    EXPECT_EQ(SilentMixer::SoundLength("RIFF\0\0\0\0WAVE"), 0.0);
}

} // namespace
} // namespace engine
