/*
 * Holds the process-wide sound state behind AudioEngine's static functions: the current mixer,
 * parsed cue sheets, decoded clips, volumes, and a table linking mixer channels to the sources
 * that own them. Sources register themselves, receive channels here, and ask for cues and clips
 * when they play. Update advances the mixer, passes ended channels to their owners and then ticks
 * the sources. A change of mixer goes through ResetMixer, which detaches sources and cached clips
 * while the old mixer still exists.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixer.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;
// A sheet that failed to load is cached as well, with no cues and its problem set, so the file is
// not tried again for every cue.
struct CueSheet {
    std::map<std::string, AudioCue, std::less<>> cues;
    std::string problem; // why the sheet could not be read; empty when it was
};

struct CachedClip {
    std::shared_ptr<AudioClip> clip; // nullptr: the file failed, for the reason in `error`
    std::string error;
    // The value of clipUses at the latest request; the entry with the lowest one is evicted first.
    uint64_t lastUse = 0;
};

struct AudioState {
    ~AudioState();

    // Starts as a silent mixer so that the pointer is valid before Init; callers of mixer()
    // dereference it without a check.
    std::unique_ptr<AudioMixer> mixer = std::make_unique<SilentMixer>();
    bool deviceOpen = false;
    bool simulateFailure = false;
    bool muted = false;
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // string.
    std::map<std::string, float, std::less<>> categoryVolumes;
    std::map<std::string, CueSheet, std::less<>> sheets;
    std::map<std::string, CachedClip, std::less<>> clips;
    // A counter instead of a clock, so two requests never tie.
    uint64_t clipUses = 0;
    // NOTE: sources add themselves when made and remove themselves when destroyed, so these raw
    // pointers never dangle.
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> channelOwners; // by channel; nullptr for a free channel
    int allocatedChannels = 0;               // the mixer's channels, grown in blocks
};

// Growing in steps of 16 spares the mixer an Allocate call for each new source.
constexpr int kChannelBlock = 16;

// Sources destroyed during static destruction must not reach a state that is already gone.
bool g_stateGone = false;
// The flag is a plain bool without a destructor, so it can still be read after the state has been
// destroyed.
AudioState::~AudioState() {
    g_stateGone = true;
}

// Created on first use, so a source constructed during static initialization finds it ready.
AudioState& State() {
    static AudioState state;
    return state;
}

// One wrong value rejects the whole entry, while an absent "loop" or "volume" keeps the default in
// AudioCue. Other entries of the sheet are not affected.
std::optional<AudioCue> ParseCue(const std::string& sheet, const std::string& name, const json& entry) {
    const auto bad = [&](const char* why) {
        Log::Warning("AudioEngine: cue '" + name + "' of sheet '" + sheet + "' skipped: " + why);
        return std::nullopt;
    };
    if (!entry.is_object()) return bad("not an object");
    const auto file = entry.find("file");
    if (file == entry.end() || !file->is_string()) return bad("no \"file\" text");
    AudioCue cue;
    cue.file = file->get<std::string>();
    if (!Paths::SafeRelativePath(cue.file)) return bad("unsafe file path");
    if (const auto loop = entry.find("loop"); loop != entry.end()) {
        if (!loop->is_boolean()) return bad("\"loop\" is not true or false");
        cue.loop = loop->get<bool>();
    }
    if (const auto volume = entry.find("volume"); volume != entry.end()) {
        if (!volume->is_number() || !std::isfinite(volume->get<double>())) return bad("\"volume\" is not a number");
        // A finite volume outside the range is limited, not rejected: 1.7 becomes 1 and -0.2
        // becomes 0.
        cue.volume = static_cast<float>(std::clamp(volume->get<double>(), 0.0, 1.0)); // clamped before narrowing
    }
    return cue;
}

// A sheet that cannot be read is not logged here: the first cue asked of it reports the problem.
CueSheet LoadSheet(std::string_view name) {
    CueSheet sheet;
    // Checked before the name becomes part of a path below Sound/.
    if (!Paths::SafeName(name)) {
        sheet.problem = "the name is not a plain name";
        return sheet;
    }
    const std::shared_ptr<const json> root = Resources::LoadCueSheet("Sound/" + std::string(name), &sheet.problem);
    if (!root) {
        // FindCue takes an empty problem to mean that the sheet was read, so a failure must never
        // leave it empty.
        if (sheet.problem.empty()) sheet.problem = "not readable";
        return sheet;
    }
    sheet.problem.clear();
    for (const auto& [cueName, entry] : root->items())
        if (std::optional<AudioCue> cue = ParseCue(std::string(name), cueName, entry))
            sheet.cues.emplace(cueName, std::move(*cue));
    return sheet;
}

// Removes the least recently used entries until the limit holds: a 33rd file pushes out one.
// Remembered failures take up entries too.
void EvictClips(AudioState& s) {
    while (s.clips.size() > size_t(AudioEngine::kMaxCachedClips)) {
        auto oldest = std::min_element(s.clips.begin(), s.clips.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        s.clips.erase(oldest);
    }
}

} // namespace

bool AudioEngine::Init() {
    AudioState& s = State();
    if (s.deviceOpen) return true;
    // Opened as a local first; if that fails, it is simply destroyed and never becomes the
    // engine's mixer.
    auto device = std::make_unique<SdlMixer>();
    // Kept as the message when the failure is simulated, because Open is then not called.
    std::string error = "simulated failure";
    if (s.simulateFailure || !device->Open(error)) {
        Log::Warning("AudioEngine: no sound device (" + error + "); running silent");
        ResetMixer(std::make_unique<SilentMixer>(), false);
        return false;
    }
    ResetMixer(std::move(device), true);
    return true;
}

// Sources stay registered and move to the new silent mixer, so they remain usable and Init may be
// called again. Cached clips go inside ResetMixer.
void AudioEngine::Shutdown() {
    AudioState& s = State();
    ResetMixer(std::make_unique<SilentMixer>(), false);
    s.sheets.clear();
    s.categoryVolumes.clear();
    s.muted = false;
    s.simulateFailure = false;
}

void AudioEngine::UseMixer(std::unique_ptr<AudioMixer> mixer) {
    if (!mixer) mixer = std::make_unique<SilentMixer>();
    // Has to be read before the pointer is moved away. A mixer that is not silent counts as an
    // open device, so a later Init returns at once.
    const bool device = !mixer->silent();
    ResetMixer(std::move(mixer), device);
}

// DropChannels halts voices through mixer(), so it must run before s.mixer is replaced. The
// channel table can then be emptied in one go, as no source holds a channel number any more.
void AudioEngine::ResetMixer(std::unique_ptr<AudioMixer> mixer, bool deviceOpen) {
    AudioState& s = State();
    // Everything that refers to the old mixer's channels or clips goes before the old mixer does.
    for (AudioSource* source : s.sources)
        source->DropChannels();
    s.clips.clear();
    s.channelOwners.clear();
    s.allocatedChannels = 0;
    s.mixer = std::move(mixer);
    s.mixer->Allocate(0);
    s.deviceOpen = deviceOpen;
    // Numbering restarts at 0 with two channels per source: three sources take 0 to 5, and the
    // mixer is told to allocate once, for 16.
    for (AudioSource* source : s.sources)
        source->EnsureChannels();
}

void AudioEngine::Update() {
    AudioState& s = State();
    const float seconds = Time::unscaledDeltaTime();
    // Advancing first lets a clip that ends within this frame be reported in the same frame.
    s.mixer->Advance(seconds);
    // A channel may have lost its owner since it stopped: Unregister halts it and then frees it,
    // so the report arrives with a null owner and is dropped.
    for (int channel : s.mixer->TakeFinished())
        if (channel >= 0 && size_t(channel) < s.channelOwners.size())
            if (AudioSource* owner = s.channelOwners[size_t(channel)]) owner->OnChannelFinished(channel);
    for (AudioSource* source : s.sources)
        source->Tick(seconds);
}

AudioMixer& AudioEngine::mixer() {
    return *State().mixer;
}
bool AudioEngine::deviceOpen() {
    return State().deviceOpen;
}
void AudioEngine::SimulateDeviceFailure(bool fail) {
    State().simulateFailure = fail;
}

float AudioEngine::categoryVolume(std::string_view category) {
    const AudioState& s = State();
    const auto it = s.categoryVolumes.find(category);
    return it == s.categoryVolumes.end() ? 1.0f : it->second;
}

void AudioEngine::categoryVolume(std::string_view category, float volume) {
    // std::clamp would let a NaN through, and it would then spread into every volume of the
    // category.
    if (std::isnan(volume)) {
        Log::Warning("AudioEngine: ignored a volume that is not a number for category '" + std::string(category) + "'");
        return;
    }
    AudioState& s = State();
    // Stored even when no source uses the category yet; sources look the value up when they
    // compute their volume.
    s.categoryVolumes.insert_or_assign(std::string(category), std::clamp(volume, 0.0f, 1.0f));
    for (AudioSource* source : s.sources)
        source->ApplyVolumes();
}

bool AudioEngine::mute() {
    return State().muted;
}

void AudioEngine::mute(bool value) {
    AudioState& s = State();
    if (s.muted == value) return;
    s.muted = value;
    for (AudioSource* source : s.sources)
        source->ApplyVolumes();
}

// The returned pointer refers to the cached sheet and stays valid until ReloadCueSheets or
// Shutdown clears the sheets; loading further sheets does not move it.
const AudioCue* AudioEngine::FindCue(std::string_view sheet, std::string_view name, std::string* why) {
    AudioState& s = State();
    auto it = s.sheets.find(sheet);
    if (it == s.sheets.end()) it = s.sheets.emplace(std::string(sheet), LoadSheet(sheet)).first;
    const CueSheet& found = it->second;
    const auto cue = found.cues.find(name);
    if (cue != found.cues.end()) return &cue->second;
    if (why) {
        *why = found.problem.empty() ? "no cue '" + std::string(name) + "' in cue sheet '" + std::string(sheet) + "'"
                                     : "cue sheet '" + std::string(sheet) + "' unusable: " + found.problem;
    }
    return nullptr;
}

// Sounds already playing continue, since each voice holds its clip itself. Remembered failures are
// forgotten too, so those files get another try.
void AudioEngine::ReloadCueSheets() {
    AudioState& s = State();
    s.sheets.clear();
    s.clips.clear();
}

std::shared_ptr<AudioClip> AudioEngine::LoadClip(std::string_view file, std::string& error) {
    AudioState& s = State();
    auto it = s.clips.find(file);
    if (it == s.clips.end()) {
        CachedClip entry;
        if (const std::optional<std::string> path = Paths::InInstall(file))
            entry.clip = s.mixer->Load(*path, entry.error);
        else
            entry.error = "unsafe path";
        it = s.clips.emplace(std::string(file), std::move(entry)).first;
    }
    // Stamped before eviction: with its initial 0 a new entry would be the oldest and be dropped
    // at once.
    it->second.lastUse = ++s.clipUses;
    error = it->second.error;
    std::shared_ptr<AudioClip> clip = it->second.clip;
    EvictClips(s);
    return clip;
}

int AudioEngine::cachedClipCount() {
    return int(State().clips.size());
}

void AudioEngine::Register(AudioSource& source) {
    if (g_stateGone) return;
    State().sources.push_back(&source);
    source.EnsureChannels();
}

void AudioEngine::Unregister(AudioSource& source) {
    if (g_stateGone) return;
    AudioState& s = State();
    for (AudioSource::Voice& voice : source.m_voices) {
        // Halted before the channel is released, otherwise its next owner would receive a channel
        // that still sounds.
        source.Halt(voice);
        ReleaseChannel(voice.channel);
        voice.channel = -1;
    }
    std::erase(s.sources, &source);
}

// Reuses the lowest free channel and extends the table only when none is free.
int AudioEngine::AcquireChannel(AudioSource& owner) {
    AudioState& s = State();
    const auto free = std::find(s.channelOwners.begin(), s.channelOwners.end(), nullptr);
    if (free != s.channelOwners.end()) {
        *free = &owner;
        return int(free - s.channelOwners.begin());
    }
    s.channelOwners.push_back(&owner);
    const int needed = int(s.channelOwners.size());
    if (needed > s.allocatedChannels) {
        // Rounds up to a whole block: the 17th channel gives (17 + 15) / 16 * 16 = 32.
        s.allocatedChannels = (needed + kChannelBlock - 1) / kChannelBlock * kChannelBlock;
        s.mixer->Allocate(s.allocatedChannels);
    }
    return needed - 1;
}

// Only frees the slot for reuse; the table does not shrink. A voice without a channel passes -1,
// which is ignored.
void AudioEngine::ReleaseChannel(int channel) {
    AudioState& s = State();
    if (channel >= 0 && size_t(channel) < s.channelOwners.size()) s.channelOwners[size_t(channel)] = nullptr;
}

} // namespace engine
