#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;

// One cue of a cue sheet.
struct AudioCue {
    std::string file;    // resource path with extension, inside the install's data folder
    bool loop = false;   // used when the playing source has no loop flag of its own
    float volume = 1.0f; // 0..1, multiplies the source's volume
};

// AudioEngine: the sound of the game, on SDL_mixer.
// - Init opens the sound device. Without one it logs one warning and runs silent: a SilentMixer then
//   plays every cue by the clock, so sources go through the same statuses and nothing is heard.
//   Before Init and after Shutdown the engine is silent in the same way (logic-only runs and tests).
// - Cue sheets are JSON files Sound/<sheet>.json in the install's data folder, read on first use:
//     {"Title": {"file": "Sound/BGM/Title.ogg", "loop": true, "volume": 0.8}, ...}
//   "loop" (default false) and "volume" (default 1) are optional; a bad entry is logged and skipped.
//   A missing sheet is reported by the first cue asked of it (AudioSource logs one line per failed play).
// - Clips are decoded when first played and kept in a small cache (kMaxCachedClips, least recently
//   used dropped first); a file that fails to decode is remembered and not read again.
// - A category volume (0..1, default 1; the game uses "BGM" and "SFX") multiplies the volume of every
//   source of that category; mute silences everything without stopping anything.
// - Update runs once per frame on unscaled time: it advances fades and reports clips that ended.
// Main thread only.
class AudioEngine {
public:
    static bool Init(); // false: no sound device, running silent (logged once)
    static void Update();
    static void Shutdown();

    // Runs on `mixer` from now on (tests). Playing sources stop.
    static void UseMixer(std::unique_ptr<AudioMixer> mixer);
    static AudioMixer& mixer();
    // True while the sound device is open.
    static bool deviceOpen();
    // Makes the next Init behave as if no device could be opened (tests of the silent mode).
    static void SimulateDeviceFailure(bool fail);

    static float categoryVolume(std::string_view category);
    static void categoryVolume(std::string_view category, float volume);
    static bool mute();
    static void mute(bool value);

    // The cue `name` of `sheet`, or nullptr (with the reason in `why`) when the sheet or the cue does
    // not exist. Not logged here: the caller reports it once, in its own words.
    static const AudioCue* FindCue(std::string_view sheet, std::string_view name, std::string* why = nullptr);
    // Forgets the parsed cue sheets and cached clips; both are read again when next needed.
    // NOTE: the sheets' JSON comes through Resources, which keeps its own cache; clear that too for a
    // sheet file that changed on disk.
    static void ReloadCueSheets();
    // A decoded clip of `file` (a resource path with extension), from the cache when possible.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view file, std::string& error);
    static int cachedClipCount();
    static constexpr int kMaxCachedClips = 32;

private:
    friend class AudioSource;
    // Two channels for every new source: the cue playing and the one fading out under it.
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static int AcquireChannel(AudioSource& owner);
    static void ReleaseChannel(int channel);
    static void ResetMixer(std::unique_ptr<AudioMixer> mixer, bool deviceOpen);
};

} // namespace engine
