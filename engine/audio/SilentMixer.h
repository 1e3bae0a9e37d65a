#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// The mixer of a game without a sound device: every channel plays by the clock and nothing is heard.
// It loads WAV and Ogg files only (what the game ships), refusing others as SDL_mixer refuses what it
// cannot decode. A clip's length is read from its file (WAV, Ogg Vorbis or Opus); a clip of unknown
// length ends on the first Advance after it starts. Tests read the channel state it keeps.
class SilentMixer final : public AudioMixer {
public:
    struct Channel {
        std::shared_ptr<AudioClip> clip; // while playing
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        double elapsed = 0.0;
        int plays = 0; // Play calls on this channel so far
    };

    std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error) override;
    void Allocate(int channels) override;
    bool Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, std::string& error) override;
    void Halt(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Volume(int channel, float volume) override;
    bool Playing(int channel) override;
    std::vector<int> TakeFinished() override;
    void Advance(double seconds) override;
    bool silent() const override { return true; }

    int channelCount() const { return static_cast<int>(m_channels.size()); }
    // The state of `channel`; a default state for a channel that does not exist.
    const Channel& channel(int channel) const;

    // The playing length of a WAV or Ogg file's bytes; 0 when not known.
    static double SoundLength(std::string_view bytes);

private:
    Channel* Find(int channel);
    void Finish(int channel);

    std::vector<Channel> m_channels;
    std::vector<int> m_finished;
};

} // namespace engine
