#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound, ready for any channel of the mixer that made it. Shared: the clip cache and every
// channel playing it hold it, so a clip dropped from the cache lives on until its last playback ends.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    const std::string& path() const { return m_path; }
    double seconds() const { return m_seconds; } // 0 when the length is not known

protected:
    AudioClip(std::string path, double seconds) : m_path(std::move(path)), m_seconds(seconds) {}

private:
    std::string m_path;
    double m_seconds;
};

// The channel mixer under AudioEngine. SdlMixer plays through the sound device; SilentMixer keeps the
// same state by the clock when there is no device (and in tests, where its state can be read).
// - Channels are numbered from 0; Allocate grows or shrinks their number.
// - Volume is 0..1 per channel and applies at once, also to a channel that is not playing yet.
// - Playing is true from Play until the clip ends (never for a looping clip) or Halt; a paused channel
//   is still playing.
// - TakeFinished returns the channels that stopped playing since the last call, for whatever reason.
//   An entry may be stale (the channel was played again since): check Playing before acting on it.
// Main thread only, except where an implementation says otherwise.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // nullptr with `error` set when the file cannot be read or decoded.
    virtual std::shared_ptr<AudioClip> Load(const std::string& path, std::string& error) = 0;
    virtual void Allocate(int channels) = 0;
    // False with `error` set when the clip could not start.
    virtual bool Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, std::string& error) = 0;
    virtual void Halt(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Volume(int channel, float volume) = 0;
    [[nodiscard]] virtual bool Playing(int channel) = 0;
    virtual std::vector<int> TakeFinished() = 0;
    // Called once per frame with the unscaled frame time, before TakeFinished.
    virtual void Advance(double seconds) { (void)seconds; }
    // True when nothing reaches a speaker.
    virtual bool silent() const = 0;
};

} // namespace engine
