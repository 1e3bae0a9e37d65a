#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/AudioFixture.h"

namespace engine {
namespace {

// The engine on the real mixer, through SDL's dummy sound driver: it consumes samples on its own thread
// by the wall clock, so these tests end clips by halting channels rather than by waiting.
class AudioDeviceTest : public testing::AudioFixture {
protected:
    bool UseDevice() const override { return true; }
    void SetUp() override {
        AudioFixture::SetUp();
        WriteWav("Sound/long.wav", 5.0, 22050);
        WriteFile("Sound/broken.wav", "RIFF....WAVEnot really");
        WriteCueSheet("SFX", R"({"Long": {"file": "Sound/long.wav"}, "Broken": {"file": "Sound/broken.wav"}})");
        Log::SetEcho(false);
        Log::ResetCounts();
    }
    void TearDown() override {
        Log::SetEcho(true);
        AudioFixture::TearDown();
    }
};

TEST_F(AudioDeviceTest, PlaysPausesAndStopsMixerChannels) {
    ASSERT_TRUE(AudioEngine::deviceOpen());
    AudioSource& source = MakeSource("SFX");
    source.volume(0.5f);
    source.Play("Long");
    const int channel = source.channel();
    ASSERT_EQ(source.status(), AudioStatus::Playing);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

    source.Pause(true);
    EXPECT_EQ(Mix_Paused(channel), 1);
    source.Pause(false);
    EXPECT_EQ(Mix_Paused(channel), 0);

    AudioEngine::categoryVolume("SFX", 0.5f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);

    source.Stop();
    StepFrames(1);
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(source.status(), AudioStatus::Stopped) << "our own halt is not the clip's end";
}

TEST_F(AudioDeviceTest, EndReportedFromTheAudioThreadReachesTheSourceInUpdate) {
    AudioSource& source = MakeSource("SFX");
    source.Play("Long");
    Mix_HaltChannel(source.channel()); // what the mixer does when the clip runs out
    EXPECT_EQ(source.status(), AudioStatus::Playing) << "nothing changes outside Update";
    StepFrames(1);
    EXPECT_EQ(source.status(), AudioStatus::PlayEnded);
}

TEST_F(AudioDeviceTest, FileThatDoesNotDecodeIsAnError) {
    AudioSource& source = MakeSource("SFX");
    source.Play("Broken");
    EXPECT_EQ(source.status(), AudioStatus::Error);
    EXPECT_EQ(Log::WarningCount(), 1);
}

TEST_F(AudioDeviceTest, WithoutADeviceTheEngineRunsSilentAndStatusesStillAdvance) {
    AudioSource& source = MakeSource("SFX");
    AudioEngine::Shutdown();
    AudioEngine::SimulateDeviceFailure(true);
    Log::ResetCounts();
    EXPECT_FALSE(AudioEngine::Init());
    EXPECT_EQ(Log::WarningCount(), 1);
    EXPECT_FALSE(AudioEngine::deviceOpen());
    EXPECT_TRUE(AudioEngine::mixer().silent());

    source.Play("Long"); // a source made before the switch gets channels of the silent mixer
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    source.Pause(true);
    StepSeconds(6.0);
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    source.Pause(false);
    StepSeconds(4.9);
    EXPECT_EQ(source.status(), AudioStatus::Playing);
    StepSeconds(0.2);
    EXPECT_EQ(source.status(), AudioStatus::PlayEnded);
    EXPECT_EQ(Log::WarningCount(), 1);
}

} // namespace
} // namespace engine
