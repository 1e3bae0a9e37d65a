#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/data/ProtoManager.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class AudioSource;
}

namespace game {

enum class SoundType : int32_t { BGM = 0, Menu = 1, SFX = 2, All = 3 };

// One entry of a save's sound snapshot.
struct SoundSaveData {
    SoundType type = SoundType::BGM;
    std::string cueName;
    bool isLoop = false;
};

// SoundManager: every piece of music and every sound, by the integer ids of the tables SoundBGM and
// SoundSFX, on the cue sheets "BGM" and "SFX".
// - Music plays on one looping source that cross-fades over 1000 ms; cues whose name begins with
//   "Trigger_BGM" play on a second looping source of their own, which pausing the music leaves alone.
// - Each SFX id, menu-sound id and music-effect id (the blur cues) has its own source, made on the
//   first play of that id; its loop flag is the one of that first play, for good.
// - SFX 19 is never played; an id missing from its table plays nothing and makes no source.
// - The blur lock: BlurBGM with the lock taken ignores every later BlurBGM until the holder clears it.
// - Menu and effect sources are never paused. Resuming the SFX leaves the typing sound (1002) paused
//   while the chat line has finished typing.
// - The save snapshot lists what plays: the music, every playing SFX, and the trigger music; a replay
//   starts the saved music after 0.2 s and the trigger music after 0.3 s (game time), and never
//   restarts a cue that is already playing on its source. Saved SFX are not replayed.
// - Each Init makes new sources; the previous ones are stopped and destroyed with their objects.
class SoundManager : public ModuleManagerBase<SoundManager> {
public:
    static constexpr int kBGMFade = 1000;     // ms, both music sources
    static constexpr int kNeverPlayed = 19;   // an SFX id the game never plays
    static constexpr int kTypingSound = 1002; // the looping text-typing sound
    static constexpr int kBlurOn = 999;       // music effect cues
    static constexpr int kBlurOff = 1000;
    static constexpr const char* kTriggerPrefix = "Trigger_BGM";
    static constexpr double kReplayDelay = 0.2;
    static constexpr double kTriggerReplayDelay = 0.3;

    engine::Ref<engine::AudioSource> sourceBGM;
    engine::Ref<engine::AudioSource> sourceBGM_Trigger;
    engine::OrderedMap<int, engine::Ref<engine::AudioSource>> sourceSFXs;
    engine::OrderedMap<int, engine::Ref<engine::AudioSource>> sourceSoundMenus;
    engine::OrderedMap<int, engine::Ref<engine::AudioSource>> sourceSoundEFXs;
    std::shared_ptr<DataTable<data::SoundBGM>> bgmDictionary;
    std::shared_ptr<DataTable<data::SoundSFX>> sfxDictionary;
    std::string oriBGMName;
    bool blurBGMlock = false;

    void Init(ModuleType type) override;
    void ShutDown() override;

    // A new object "AudioTarget" with one source on `cueName` (the cue sheet's name, "BGM" or "SFX"),
    // fading in and out over `fadeTime` ms. Sources never play by themselves (`autoPlay` is always off).
    engine::AudioSource* InitNewAudioSource(const std::string& cueName, int fadeTime, bool autoPlay, bool loop);

    void PlaySound(SoundType type, int id, bool isloop, bool pause);
    // A music cue by name (BGM only); the cue playing already on its source is left as it is.
    void PlaySound(SoundType type, const std::string& cueName, bool isloop);
    void PlaySoundEFX(SoundType type, int id, bool isloop);
    // Whether music cue `id` is the one playing on the music source now.
    bool PlaysBGM(int id) const;
    void BlurBGM(bool setBlur, bool blurLock);
    void Pause(SoundType type, bool doPause);
    void PauseSFX(bool doPause) { Pause(SoundType::SFX, doPause); }
    void ShutBGM();
    void ShutSFX(int id);
    void ShutSFX(); // every SFX and menu source
    void SetAllSFXVolume(float volume);
    void SetAllBGMVolume(float volume);
    void SaveOriBGM();
    void PlayOriBGM();

    std::vector<game::SoundSaveData> SoundSaveData() const;
    void LoadSoundSaveData(const std::vector<game::SoundSaveData>& datas);

private:
    std::string SFXName(int id) const;
    std::string BGMName(int id) const;
    engine::AudioSource* SourceOf(engine::OrderedMap<int, engine::Ref<engine::AudioSource>>& sources, int id,
                                  const char* sheet, bool loop);
    static bool IsTrigger(const std::string& cueName);
    static engine::Routine IE_PlayBGM(double delay, std::string cueName);
    void DropSources();
};

} // namespace game
