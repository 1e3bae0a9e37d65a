#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"

namespace engine::testing {

// A headless application with sound and an install folder of its own, in which the test writes cue
// sheets and generated WAV files.
// - By default the engine runs on a SilentMixer (`silent`), whose channels the test reads, and clips
//   end by the frame clock.
// - A fixture that overrides UseDevice() to return true opens the sound device instead (the dummy
//   driver in tests), as a game does.
class AudioFixture : public EngineFixture {
protected:
    virtual bool UseDevice() const { return false; }

    void SetUp() override {
        m_oldInstall = Paths::installDir();
        Paths::SetInstallDir(install.path());
        Resources::ClearCache();
        AppConfig config;
        config.headless = true;
        config.video = false;
        config.audio = UseDevice();
        ASSERT_TRUE(Application::Init(config));
        if (!UseDevice()) {
            auto mixer = std::make_unique<SilentMixer>();
            silent = mixer.get();
            AudioEngine::UseMixer(std::move(mixer));
        }
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Paths::SetInstallDir(m_oldInstall);
        Resources::ClearCache();
    }

    // A mono 16-bit WAV of `seconds` of a quiet tone at `rate` Hz, at `relative` in the install folder.
    void WriteWav(const std::string& relative, double seconds, int rate = 8000) {
        const auto samples = static_cast<uint32_t>(seconds * rate);
        std::string bytes = "RIFF";
        const auto u32 = [&bytes](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(char((v >> (8 * i)) & 0xff));
        };
        const auto u16 = [&bytes](uint16_t v) {
            bytes.push_back(char(v & 0xff));
            bytes.push_back(char(v >> 8));
        };
        u32(36 + samples * 2);
        bytes += "WAVEfmt ";
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(uint32_t(rate));
        u32(uint32_t(rate) * 2);
        u16(2);
        u16(16);
        bytes += "data";
        u32(samples * 2);
        for (uint32_t i = 0; i < samples; ++i)
            u16(uint16_t((i / 8) % 2 ? 600 : -600));
        WriteFile(relative, bytes);
    }
    // Sound/<sheet>.json with the given JSON text.
    void WriteCueSheet(const std::string& sheet, const std::string& text) {
        WriteFile("Sound/" + sheet + ".json", text);
    }

    void WriteFile(const std::string& relative, const std::string& bytes) {
        const std::string path = install / relative;
        ASSERT_TRUE(FileLayer::Posix().MakeDirectory(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(FileLayer::Posix().Write(path, bytes));
    }

    // A source on its own object, as the game makes them.
    static AudioSource& MakeSource(const std::string& sheet, int fadeMilliseconds = 0) {
        AudioSource& source = SceneObject::Create("AudioTarget").AddComponent<AudioSource>();
        source.cueSheet(sheet);
        source.fadeInTime(fadeMilliseconds);
        source.fadeOutTime(fadeMilliseconds);
        return source;
    }

    TempFolder install;
    SilentMixer* silent = nullptr;

private:
    std::string m_oldInstall;
};

} // namespace engine::testing
