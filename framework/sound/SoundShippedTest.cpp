/*
 * Plays music 1 from the shipped install folder through the real audio path, on a dummy device,
 * and expects a playing source and no logged error. The fixture points the engine at the shipped
 * files and gives it a temporary writable folder holding a copy of the data. Compiled only when
 * the build names an install folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Paths.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/testing/AudioFixture.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/DataManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "stage/chat/ChatManager.h"

#ifdef MISTLIGHT_INSTALL_DATA_DIR
namespace game {
namespace {

// The shipped install folder on the real (dummy) sound device, as the lobby starts its music.
class SoundShippedTest : public engine::testing::AudioFixture {
protected:
    bool UseDevice() const override { return true; }
    void SetUp() override {
        AudioFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Paths::SetWritableDir(m_writable.path());
        std::filesystem::copy(std::string(MISTLIGHT_INSTALL_DATA_DIR) + "/Data", m_writable / "Data",
                              std::filesystem::copy_options::recursive);
        // The base setup ran before the install folder was switched, so the cue sheets have to be
        // read again from the new one.
        engine::AudioEngine::ReloadCueSheets();
        MonoCenter::CreatMonoCenter();
        ResetGameSingletons();
    }
    void TearDown() override {
        ResetGameSingletons();
        DataManager<data::SoundBGM>::Release();
        DataManager<data::SoundSFX>::Release();
        AudioFixture::TearDown();
    }
    engine::testing::TempFolder m_writable;
};

TEST_F(SoundShippedTest, TheLobbyMusicPlaysOnTheDummyDeviceWithoutErrors) {
    // Clears what the setup logged, so the final count covers only Init, the play and the 30
    // frames after it.
    engine::Log::ResetCounts();
    SoundManager& sound = SoundManager::Instance();
    sound.Init(ModuleType::NULL_);
    sound.PlaySound(SoundType::BGM, 1, true, false);
    StepFrames(30);
    engine::AudioSource* music = sound.sourceBGM.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->status(), engine::AudioStatus::Playing);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

} // namespace
} // namespace game
#endif
