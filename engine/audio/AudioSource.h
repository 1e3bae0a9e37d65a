#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

// Paused playback counts as Playing; Preparing is never reported, because clips are decoded within
// Play, but callers that test for "under way" may treat it as Playing.
enum class AudioStatus { Stopped, Preparing, Playing, PlayEnded, Error };

// AudioSource: one named cue of one cue sheet at a time, on two mixer channels of its own (taken when
// the source is made, given back when it is destroyed).
// - Play starts the current cue; it fades in over fadeInTime ms (0: at full volume at once). A cue
//   that was playing fades out over fadeOutTime ms under the new one, on the second channel, or stops
//   at once when fadeOutTime is 0 or the source was paused.
// - Stop reports Stopped at once; the sound itself fades out over fadeOutTime (at once when paused).
// - Pause(true) holds the cue and any fading tail where they are, fades included; the status stays
//   Playing. Pause(false) resumes. Both do nothing unless the status is Playing.
// - A non-looping cue that reaches its end reports PlayEnded, at the first Update after its end.
// - A cue missing from its sheet, or whose file cannot play, reports Error with one log line, and what
//   was playing stops (with its fade).
// - cueName() is the last cue set, kept after a stop, an end or an error.
// - Loop: the source's own flag when it has one, else the cue's flag from the sheet.
// - The heard volume is fade × cue volume × volume() × the category volume (category() is the cue
//   sheet's name unless set) × 0 when the engine is muted. Changes apply at once.
// Fades run on unscaled time, so they go on while the game's time scale is 0.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::string& cueSheet() const { return m_cueSheet; }
    void cueSheet(std::string sheet) { m_cueSheet = std::move(sheet); }
    const std::string& category() const { return m_category.empty() ? m_cueSheet : m_category; }
    void category(std::string category);
    const std::string& cueName() const { return m_cueName; }
    void cueName(std::string name) { m_cueName = std::move(name); }
    std::optional<bool> loop() const { return m_loop; }
    void loop(std::optional<bool> value) { m_loop = value; } // nullopt: follow the cue sheet
    int fadeInTime() const { return m_fadeInTime; }
    void fadeInTime(int milliseconds) { m_fadeInTime = milliseconds < 0 ? 0 : milliseconds; }
    int fadeOutTime() const { return m_fadeOutTime; }
    void fadeOutTime(int milliseconds) { m_fadeOutTime = milliseconds < 0 ? 0 : milliseconds; }
    float volume() const { return m_volume; }
    void volume(float value);

    void Play();
    void Play(std::string cue);
    void Stop();
    void Pause(bool pause);

    AudioStatus status() const { return m_status; }
    bool isPlaying() const { return m_status == AudioStatus::Playing; }
    bool paused() const { return m_paused; }
    // The mixer channel of the cue now playing, or of the next one (tests).
    int channel() const { return m_voices[m_current].channel; }

    void ReadFields(const TemplateFields& fields) override;

private:
    friend class AudioEngine;
    // One channel's playback. The voice at m_current is the cue of the source; the other one is at most
    // a fading tail.
    struct Voice {
        int channel = -1;
        std::shared_ptr<AudioClip> clip; // set while the channel plays for this source
        float gain = 1.0f;               // the fade, 0..1
        float rate = 0.0f;               // gain change per second: > 0 fading in, < 0 fading out
        float cueVolume = 1.0f;
        float sent = -1.0f; // the volume last given to the mixer
        bool active() const { return clip != nullptr; }
    };

    void Fail(const std::string& why);
    bool EnsureChannels();
    void DropChannels(); // the mixer is going away: stop everything and forget its channels
    void FadeOutOrHalt(Voice& voice);
    void Halt(Voice& voice);
    void Tick(float seconds);
    void OnChannelFinished(int channel);
    void ApplyVolumes();
    void ApplyVolume(Voice& voice);

    std::string m_cueSheet;
    std::string m_category;
    std::string m_cueName;
    std::optional<bool> m_loop;
    int m_fadeInTime = 0;
    int m_fadeOutTime = 0;
    float m_volume = 1.0f;
    AudioStatus m_status = AudioStatus::Stopped;
    bool m_paused = false;
    Voice m_voices[2];
    int m_current = 0;
};

} // namespace engine
