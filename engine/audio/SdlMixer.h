#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {

// The mixer on SDL_mixer: one mixer channel per channel number, clips decoded to chunks (WAV, OGG and
// whatever else the installed SDL_mixer reads).
// NOTE: SDL_mixer reports a finished channel from its audio thread; the callback only queues the
// channel number under a lock, and TakeFinished hands the queue to the main thread. Halting a channel
// reports it too, from the calling thread, which is why entries may be stale.
class SdlMixer final : public AudioMixer {
public:
    // Opens the sound device; false (with `error` set) when there is none. Only one may be open.
    [[nodiscard]] bool Open(std::string& error);
    ~SdlMixer() override;

    std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error) override;
    void Allocate(int channels) override;
    bool Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, std::string& error) override;
    void Halt(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Volume(int channel, float volume) override;
    bool Playing(int channel) override;
    std::vector<int> TakeFinished() override;
    bool silent() const override { return false; }

private:
    bool ValidChannel(int channel) const { return m_open && channel >= 0 && channel < m_channels; }
    void Close();

    bool m_open = false;
    bool m_subsystem = false;
    int m_channels = 0;
};

} // namespace engine
