/*
 * Plays clips through SDL_mixer, decoding a file to a chunk in Load and starting that chunk on a
 * numbered channel in Play. Open has to succeed before clips load, and Allocate has to follow it
 * before a channel number is accepted. Ends of playback arrive through a callback into a queue
 * shared by the whole program, which TakeFinished empties.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/storage/FileLayer.h"

namespace engine {
namespace {

// Owns the decoded chunk and frees it with the last reference, so a copy would free it twice. The
// mixer keeps no reference while a channel plays, so the caller must hold the clip for that time.
class ChunkClip final : public AudioClip {
public:
    ChunkClip(std::string path, double seconds, Mix_Chunk* chunk) : AudioClip(std::move(path), seconds), chunk(chunk) {}
    ~ChunkClip() override { Mix_FreeChunk(chunk); }
    ChunkClip(const ChunkClip&) = delete;
    ChunkClip& operator=(const ChunkClip&) = delete;
    Mix_Chunk* const chunk;
};

// Written by SDL_mixer's audio thread, read by the main thread.
std::mutex g_finishedMutex;
// Kept outside the class because SDL_mixer's callback is a plain function with no user pointer.
std::vector<int> g_finished;

// SDL_mixer forbids calling its functions from this callback. Do not hold the lock while halting
// or replaying a channel either, since that runs this function on the same thread.
void OnChannelFinished(int channel) {
    const std::lock_guard lock(g_finishedMutex);
    g_finished.push_back(channel);
}

// The chunk's bytes are already in the device's format, so the opened format is what counts. At
// 48000 Hz, 2 channels and 16 bits a second takes 192000 bytes, so 384000 bytes last 2 s.
double ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0.0;
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0.0;
}

} // namespace

bool SdlMixer::Open(std::string& error) {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_subsystem = true;
    Mix_Init(MIX_INIT_OGG); // WAV needs no decoder library; a missing OGG one shows when a clip loads
    const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    if (Mix_OpenAudioDevice(48000, AUDIO_S16SYS, 2, 1024, nullptr, allowed) != 0) {
        // The message is read before Close, whose SDL calls could replace it.
        error = Mix_GetError();
        Close();
        return false;
    }
    m_open = true;
    // Drops the channels SDL_mixer opens with, so every channel number is refused until Allocate.
    m_channels = Mix_AllocateChannels(0);
    Mix_ChannelFinished(OnChannelFinished);
    return true;
}

SdlMixer::~SdlMixer() {
    Close();
}

void SdlMixer::Close() {
    if (m_open) {
        // Unhooked before the halt, so that closing queues no finished channels.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        m_open = false;
        m_channels = 0;
    }
    Mix_Quit();
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
    const std::lock_guard lock(g_finishedMutex);
    g_finished.clear();
}

std::shared_ptr<AudioClip> SdlMixer::Load(const std::string& path, std::string& error) {
    if (!m_open) {
        error = "no sound device";
        return nullptr;
    }
    // Read through the file layer (no FIFO blocks it, a size cap); the chunk keeps decoded samples only.
    const std::optional<std::string> bytes = FileLayer::ReadRegularFile(path, error);
    if (!bytes) {
        if (error.empty()) error = "no such file";
        return nullptr;
    }
    // The chunk is decoded straight from the bytes without copying them first, so they must live
    // until this returns; the 1 has SDL close the reader, on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::make_shared<ChunkClip>(path, ChunkSeconds(*chunk), chunk);
}

void SdlMixer::Allocate(int channels) {
    // SDL_mixer takes a negative count as a query, so it is raised to 0, which removes the
    // channels.
    if (m_open) m_channels = Mix_AllocateChannels(std::max(channels, 0));
}

bool SdlMixer::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, std::string& error) {
    // The cast gives null for an empty pointer as well as for another mixer's clip, so one check
    // refuses both.
    const auto* chunk = dynamic_cast<const ChunkClip*>(clip.get());
    if (!ValidChannel(channel) || !chunk) {
        error = !chunk ? "not a clip of this mixer" : "no channel " + std::to_string(channel);
        return false;
    }
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void SdlMixer::Halt(int channel) {
    // The range check matters here: SDL_mixer reads channel -1 as all channels, so an unset
    // channel would silence everything.
    if (ValidChannel(channel)) Mix_HaltChannel(channel);
}

void SdlMixer::Pause(int channel) {
    if (ValidChannel(channel)) Mix_Pause(channel);
}

void SdlMixer::Resume(int channel) {
    if (ValidChannel(channel)) Mix_Resume(channel);
}

void SdlMixer::Volume(int channel, float volume) {
    if (!ValidChannel(channel)) return;
    // Clamped because a negative volume is only a query to SDL_mixer. The range has 128 steps, so
    // 0.25 becomes 32.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlMixer::Playing(int channel) {
    // A paused channel still counts as playing.
    return ValidChannel(channel) && Mix_Playing(channel) != 0;
}

std::vector<int> SdlMixer::TakeFinished() {
    const std::lock_guard lock(g_finishedMutex);
    return std::exchange(g_finished, {});
}

} // namespace engine
