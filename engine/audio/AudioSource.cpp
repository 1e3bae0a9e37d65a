/*
 * Plays one cue at a time and fades between cues. Two voices with a mixer channel each take turns:
 * Play starts the new cue on one while the previous cue fades out on the other, and m_current
 * tells which voice is the cue. AudioEngine supplies cues, clips and channels, then drives the
 * fades through Tick and reports ended clips through OnChannelFinished. The status follows the
 * current cue only, never the one fading out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateFields.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource() {
    AudioEngine::Register(*this);
}

AudioSource::~AudioSource() {
    AudioEngine::Unregister(*this);
}

void AudioSource::category(std::string category) {
    m_category = std::move(category);
    ApplyVolumes();
}

void AudioSource::volume(float value) {
    // A NaN leaves the old volume in place; std::clamp would not catch it.
    if (std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_volume) return;
    m_volume = value;
    ApplyVolumes();
}

void AudioSource::Play(std::string cue) {
    m_cueName = std::move(cue);
    Play();
}

// Looks up the cue, clip and channels before touching either voice. If one of them is missing,
// Fail still stops the cue that was playing.
void AudioSource::Play() {
    std::string error;
    const AudioCue* cue = AudioEngine::FindCue(m_cueSheet, m_cueName, &error);
    if (!cue) {
        Fail(error);
        return;
    }
    std::shared_ptr<AudioClip> clip = AudioEngine::LoadClip(cue->file, error);
    if (!clip) {
        Fail("cue '" + m_cueName + "' of '" + m_cueSheet + "' cannot play '" + cue->file + "': " + error);
        return;
    }
    if (!EnsureChannels()) {
        Fail("no mixer channel for cue '" + m_cueName + "'");
        return;
    }
    // The tail of an earlier change gives way; the cue playing now becomes the tail.
    Halt(m_voices[1 - m_current]);
    Voice& old = m_voices[m_current];
    // A paused cue is already inaudible, so it is cut at once instead of being faded.
    if (m_paused)
        Halt(old);
    else
        FadeOutOrHalt(old);
    m_paused = false;
    m_current = 1 - m_current;

    Voice& voice = m_voices[m_current];
    voice.gain = m_fadeInTime > 0 ? 0.0f : 1.0f;
    // Fade times are in milliseconds and the rate is gain per second: 500 gives 2, so the gain
    // goes from 0 to 1 in half a second. Without a fade the gain starts at 1 and the rate of 0
    // makes Tick skip the voice.
    voice.rate = m_fadeInTime > 0 ? 1000.0f / float(m_fadeInTime) : 0.0f;
    voice.cueVolume = cue->volume;
    voice.clip = clip;
    // Lies outside 0..1, so ApplyVolume is sure to send a value; the channel may still carry the
    // volume of an earlier cue.
    voice.sent = -1.0f;
    ApplyVolume(voice); // before the first sample plays
    if (!AudioEngine::mixer().Play(voice.channel, clip, m_loop.value_or(cue->loop), error)) {
        // Cleared before Fail, whose Stop then has nothing to do on this voice. The previous cue
        // finishes its fade on the other one.
        voice.clip.reset();
        Fail("cue '" + m_cueName + "' of '" + m_cueSheet + "' did not start: " + error);
        return;
    }
    m_status = AudioStatus::Playing;
}

void AudioSource::Fail(const std::string& why) {
    Log::Warning("AudioSource: " + why);
    Stop();
    // Set after Stop, which would overwrite it with Stopped.
    m_status = AudioStatus::Error;
}

// The status changes at once, even though the sound may go on for the length of the fade-out. When
// paused, both voices are cut, since neither can be heard.
void AudioSource::Stop() {
    Voice& voice = m_voices[m_current];
    if (m_paused) {
        Halt(m_voices[1 - m_current]);
        Halt(voice);
    } else {
        FadeOutOrHalt(voice);
    }
    m_paused = false;
    m_status = AudioStatus::Stopped;
}

void AudioSource::Pause(bool pause) {
    if (m_status != AudioStatus::Playing || pause == m_paused) return;
    m_paused = pause;
    AudioMixer& mixer = AudioEngine::mixer();
    // Includes the voice fading out. Tick also rests during a pause, so both fades continue from
    // where they stood.
    for (Voice& voice : m_voices) {
        if (!voice.active()) continue;
        if (pause)
            mixer.Pause(voice.channel);
        else
            mixer.Resume(voice.channel);
    }
}

bool AudioSource::EnsureChannels() {
    for (Voice& voice : m_voices)
        if (voice.channel < 0) voice.channel = AudioEngine::AcquireChannel(*this);
    return m_voices[0].channel >= 0 && m_voices[1].channel >= 0;
}

// Called while the old mixer is still in place. Channels are not released one by one because
// ResetMixer empties the whole table afterwards.
void AudioSource::DropChannels() {
    for (Voice& voice : m_voices) {
        Halt(voice);
        voice.channel = -1;
    }
    m_paused = false;
    if (m_status == AudioStatus::Playing) m_status = AudioStatus::Stopped;
}

void AudioSource::FadeOutOrHalt(Voice& voice) {
    if (!voice.active()) return;
    if (m_fadeOutTime <= 0) {
        Halt(voice);
        return;
    }
    // From wherever the fade stands: a cue halfway into its fade-in fades out in half the time.
    voice.rate = -1000.0f / float(m_fadeOutTime);
}

void AudioSource::Halt(Voice& voice) {
    if (!voice.active()) return;
    voice.clip.reset(); // first: the mixer reports the halted channel as finished, and that is no end
    AudioEngine::mixer().Halt(voice.channel);
}

void AudioSource::Tick(float seconds) {
    if (m_paused) return;
    for (Voice& voice : m_voices) {
        if (!voice.active() || voice.rate == 0.0f) continue;
        voice.gain += voice.rate * seconds;
        if (voice.gain <= 0.0f) {
            voice.gain = 0.0f;
            Halt(voice);
            continue;
        }
        // The fade-in is complete; a rate of 0 keeps later ticks from touching the voice.
        if (voice.gain >= 1.0f) {
            voice.gain = 1.0f;
            voice.rate = 0.0f;
        }
        ApplyVolume(voice);
    }
}

void AudioSource::OnChannelFinished(int channel) {
    for (Voice& voice : m_voices) {
        // A report can be stale: if the channel has been started again since, Playing is true and
        // the new sound must not be ended.
        if (voice.channel != channel || !voice.active() || AudioEngine::mixer().Playing(channel)) continue;
        // A negative rate means the voice is fading out after Stop or a change of cue, so its end
        // is not the end of the cue.
        const bool isCue = &voice == &m_voices[m_current] && voice.rate >= 0.0f;
        voice.clip.reset();
        if (isCue && m_status == AudioStatus::Playing) {
            m_status = AudioStatus::PlayEnded;
            m_paused = false;
        }
    }
}

void AudioSource::ApplyVolumes() {
    for (Voice& voice : m_voices)
        if (voice.active()) ApplyVolume(voice);
}

// Multiplies all factors: gain 1, cue 0.8, source 0.5 and category 0.5 give 0.2. Differences below
// 0.00001 are not sent, which spares the mixer repeated calls.
void AudioSource::ApplyVolume(Voice& voice) {
    const float heard =
        AudioEngine::mute() ? 0.0f : voice.gain * voice.cueVolume * m_volume * AudioEngine::categoryVolume(category());
    if (std::fabs(heard - voice.sent) < 1e-5f) return;
    voice.sent = heard;
    AudioEngine::mixer().Volume(voice.channel, heard);
}

// The current values serve as defaults, so a key absent from the template leaves its setting
// unchanged.
void AudioSource::ReadFields(const TemplateFields& f) {
    Component::ReadFields(f);
    cueSheet(f.String("cueSheet", m_cueSheet));
    category(f.String("category", m_category));
    cueName(f.String("cueName", m_cueName));
    if (f.Has("loop")) loop(f.Bool("loop", false)); // absent: the cue sheet decides
    f.MarkRead("loop");
    fadeInTime(f.Int("fadeInTime", m_fadeInTime));
    fadeOutTime(f.Int("fadeOutTime", m_fadeOutTime));
    volume(f.Float("volume", m_volume));
}

} // namespace engine
