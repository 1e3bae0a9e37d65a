#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "framework/data/DataManager.h"

namespace game {

void SoundManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    sourceSFXs.Clear();
    sourceSoundMenus.Clear();
    sourceSoundEFXs.Clear();
    sfxDictionary = DataManager<data::SoundSFX>::GetDictionary();
    bgmDictionary = DataManager<data::SoundBGM>::GetDictionary();
    OpenModule();
}

void SoundManager::ShutDown() {
    CloseModule();
    ShutBGM();
    ShutSFX();
}

void SoundManager::PlaySound(SoundType, int, bool, bool) {}
void SoundManager::ShutBGM() {}
void SoundManager::ShutSFX() {}
void SoundManager::ShutSFX(int) {}

} // namespace game
