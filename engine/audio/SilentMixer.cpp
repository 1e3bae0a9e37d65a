/*
 * Imitates a mixer by bookkeeping: a channel holds a clip, an elapsed time and its flags, and
 * Advance moves the time on and ends clips that have run their length. Load keeps no samples, just
 * the length worked out from the file's headers. A channel is playing exactly while its clip is
 * set. Ends by time, by Halt and by replacement all go through Finish, which queues the channel
 * for TakeFinished.
 */
#include "engine/audio/SilentMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/storage/FileLayer.h"

namespace engine {
namespace {

class SilentClip final : public AudioClip {
public:
    SilentClip(std::string path, double seconds) : AudioClip(std::move(path), seconds) {}
};

// The caller must have checked that the range lies inside the bytes, and size may be at most 8.
// The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the higher ones.
uint64_t ReadLittleEndian(std::string_view bytes, size_t offset, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint64_t(uint8_t(bytes[offset + i])) << (8 * i);
    return value;
}

// Returns -1 for a file SDL cannot read, apart from 0 for one without samples, so that Load can
// refuse the first and accept the second.
double WavLength(std::string_view bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return -1.0;
    SDL_FreeWAV(buffer);
    const double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    return bytesPerSecond > 0 ? length / bytesPerSecond : 0.0;
}

// An Ogg stream's length: the granule position of its last page over the sample rate that the first
// packet (the codec's identification header) gives.
double OggLength(std::string_view bytes) {
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || bytes.substr(0, 4) != "OggS") return 0.0;
    // Byte 26 counts the entries of the segment table that follows the fixed header; with one
    // entry the first packet starts at byte 28.
    const size_t packet = kPageHeader + uint8_t(bytes[26]);
    double rate = 0.0;
    double preSkip = 0.0;
    if (bytes.size() >= packet + 16 && bytes.substr(packet, 7) == "\x01vorbis") {
        rate = double(ReadLittleEndian(bytes, packet + 12, 4));
    } else if (bytes.size() >= packet + 12 && bytes.substr(packet, 8) == "OpusHead") {
        rate = 48000.0; // Opus granules always count 48 kHz samples
        // Samples the decoder drops at the start, which the granule still counts: 96312 with a
        // pre-skip of 312 gives 96000 samples, or 2 s.
        preSkip = double(ReadLittleEndian(bytes, packet + 10, 2));
    }
    // The last page header: "OggS" followed by stream structure version 0.
    size_t last = bytes.rfind("OggS");
    // Compressed data can contain "OggS" by chance, so a match without the zero version byte is
    // passed over and the search goes on backwards. It stops at 0, where last - 1 would wrap
    // around.
    while (last != std::string_view::npos && last > 0 && (bytes.size() < last + 5 || bytes[last + 4] != '\0'))
        last = bytes.rfind("OggS", last - 1);
    if (rate <= 0 || last == std::string_view::npos || bytes.size() < last + 14) return 0.0;
    const auto granule = static_cast<int64_t>(ReadLittleEndian(bytes, last + 6, 8));
    // A granule of -1 marks a page on which no packet ends; read as signed, it falls here and the
    // length counts as unknown.
    if (granule <= 0) return 0.0;
    const double samples = double(granule) - preSkip;
    return samples > 0 ? samples / rate : 0.0;
}

bool IsWav(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

} // namespace

double SilentMixer::SoundLength(std::string_view bytes) {
    if (IsWav(bytes)) return std::max(WavLength(bytes), 0.0);
    return OggLength(bytes);
}

// An Ogg file whose length cannot be found still loads, with 0 seconds, while a WAV file that
// cannot be read is an error.
std::shared_ptr<AudioClip> SilentMixer::Load(const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = FileLayer::Posix().Read(path);
    if (!bytes) {
        error = "no readable file";
        return nullptr;
    }
    double seconds = 0.0;
    if (IsWav(*bytes)) {
        seconds = WavLength(*bytes);
        if (seconds < 0) {
            error = "not a readable WAV file";
            return nullptr;
        }
    } else if (bytes->starts_with("OggS")) {
        seconds = OggLength(*bytes);
    } else {
        error = "not a WAV or Ogg file";
        return nullptr;
    }
    return std::make_shared<SilentClip>(path, seconds);
}

void SilentMixer::Allocate(int channels) {
    // Channels that remain keep their state, and those cut off vanish without a finished entry.
    // Resizing can move the channels, so pointers from Find and references from channel() must not
    // be kept across it.
    m_channels.resize(channels < 0 ? 0 : size_t(channels));
}

SilentMixer::Channel* SilentMixer::Find(int channel) {
    return channel >= 0 && size_t(channel) < m_channels.size() ? &m_channels[size_t(channel)] : nullptr;
}

const SilentMixer::Channel& SilentMixer::channel(int channel) const {
    // Static, so that the reference returned for a channel out of range stays valid.
    static const Channel kNone;
    return channel >= 0 && size_t(channel) < m_channels.size() ? m_channels[size_t(channel)] : kNone;
}

bool SilentMixer::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, std::string& error) {
    Channel* c = Find(channel);
    if (!c || !clip) {
        error = !c ? "no channel " + std::to_string(channel) : "no clip";
        return false;
    }
    // A sound that is replaced is reported as finished too, so the queue can name a channel that
    // is already playing something new. The volume is left as it was last set.
    if (c->clip) Finish(channel);
    c->clip = clip;
    c->loop = loop;
    c->paused = false;
    c->elapsed = 0.0;
    ++c->plays;
    return true;
}

// Indexes without a check, so callers must pass an existing channel.
void SilentMixer::Finish(int channel) {
    Channel& c = m_channels[size_t(channel)];
    c.clip.reset();
    c.paused = false;
    m_finished.push_back(channel);
}

void SilentMixer::Halt(int channel) {
    if (Channel* c = Find(channel); c && c->clip) Finish(channel);
}

void SilentMixer::Pause(int channel) {
    if (Channel* c = Find(channel); c && c->clip) c->paused = true;
}

void SilentMixer::Resume(int channel) {
    if (Channel* c = Find(channel)) c->paused = false;
}

void SilentMixer::Volume(int channel, float volume) {
    if (Channel* c = Find(channel)) c->volume = volume;
}

bool SilentMixer::Playing(int channel) {
    const Channel* c = Find(channel);
    // Pausing leaves the clip in place, so a paused channel still counts as playing.
    return c && c->clip;
}

std::vector<int> SilentMixer::TakeFinished() {
    return std::exchange(m_finished, {});
}

void SilentMixer::Advance(double seconds) {
    for (size_t i = 0; i < m_channels.size(); ++i) {
        Channel& c = m_channels[i];
        if (!c.clip || c.paused) continue;
        c.elapsed += seconds;
        // A 0.1 s clip stepped by 1/60 s stands at 0.083 s after five calls and ends on the sixth.
        // Paused channels are skipped above, so they resume from the same point.
        if (!c.loop && c.elapsed >= c.clip->seconds()) Finish(int(i));
    }
}

} // namespace engine
