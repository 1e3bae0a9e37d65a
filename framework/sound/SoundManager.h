#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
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

// Sound channels on the cue sheets "BGM" and "SFX": the music, the trigger music, and one source per
// sound effect, menu sound and music effect id, made on first use.
// FIXME: least form: Init takes the sound tables and opens the module; playback comes with the sound work.
class SoundManager : public ModuleManagerBase<SoundManager> {
public:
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

    // FIXME: least forms: the playback operations do nothing yet.
    void PlaySound(SoundType type, int id, bool isloop, bool pause);
    void ShutBGM();
    void ShutSFX();
    void ShutSFX(int id);
};

} // namespace game
