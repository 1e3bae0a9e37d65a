/*
 * Plays music and sound effects by table id or cue name, and saves and replays the music. Init
 * makes one source for the main music and one for trigger cues; effects, menu sounds and
 * music-table effects get a source per id on first use and keep it. Ids become cue names through
 * the data dictionaries, and an empty name means that nothing is played. Sources are scene objects
 * held by Refs, so they are checked for being alive before use. Replay runs in routines hosted on
 * the per-frame hub, so it needs that hub to exist.
 */
#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/DataManager.h"
#include "framework/modules/MonoCenter.h"
#include "stage/chat/ChatManager.h"

namespace game {

namespace {

engine::AudioSource* Live(const engine::Ref<engine::AudioSource>& ref) {
    return ref.Get();
}

void StopIfPlaying(const engine::Ref<engine::AudioSource>& ref) {
    if (engine::AudioSource* source = ref.Get(); source && source->isPlaying()) source->Stop();
}

// Starts the current cue and holds it at once: armed, to be resumed later.
void PlayPaused(engine::AudioSource& source) {
    source.Play();
    source.Pause(true);
}

void PlayUnpaused(engine::AudioSource& source) {
    // Lifts the hold an earlier PlayPaused may have left on this reused source.
    source.Pause(false);
    source.Play();
}

// The current line of the chat has finished typing (the typing sound then stays quiet).
bool ChatLineFinished() {
    // Asked first because Instance() would build a chat manager just to answer.
    if (!ChatManager::HasInstance()) return false;
    const UIChat* chat = ChatManager::Instance().uichat.Get();
    return chat && chat->isFinishedCurrentChat;
}

} // namespace

void SoundManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    DropSources();
    sourceBGM = engine::Ref<engine::AudioSource>(InitNewAudioSource("BGM", kBGMFade, false, true));
    sourceBGM_Trigger = engine::Ref<engine::AudioSource>(InitNewAudioSource("BGM", kBGMFade, false, true));
    sfxDictionary = DataManager<data::SoundSFX>::GetDictionary();
    bgmDictionary = DataManager<data::SoundBGM>::GetDictionary();
    // Last, so that an open action finds the sources and dictionaries ready.
    OpenModule();
}

void SoundManager::DropSources() {
    // Sources of an earlier scene are gone with it; those of this one are stopped and removed.
    auto drop = [](const engine::Ref<engine::AudioSource>& ref) {
        if (engine::AudioSource* source = ref.Get()) {
            source->Stop();
            // Each source sits on an object of its own, so destroying the owner takes no other
            // source with it.
            source->owner().Destroy();
        }
    };
    drop(sourceBGM);
    drop(sourceBGM_Trigger);
    for (auto* map : {&sourceSFXs, &sourceSoundMenus, &sourceSoundEFXs}) {
        for (const auto& [id, ref] : *map)
            drop(ref);
        map->Clear();
    }
    sourceBGM.Reset();
    sourceBGM_Trigger.Reset();
}

void SoundManager::ShutDown() {
    CloseModule();
    ShutBGM();
    for (const auto& [id, ref] : sourceSFXs)
        StopIfPlaying(ref);
}

// Both fades get the same time, and the unnamed flag is ignored. The scene object owns the source,
// so the returned pointer must not be deleted.
engine::AudioSource* SoundManager::InitNewAudioSource(const std::string& cueName, int fadeTime, bool, bool loop) {
    engine::AudioSource& source = engine::SceneObject::Create("AudioTarget").AddComponent<engine::AudioSource>();
    source.loop(loop);
    source.cueSheet(cueName);
    source.fadeInTime(fadeTime);
    source.fadeOutTime(fadeTime);
    return &source;
}

std::string SoundManager::SFXName(int id) const {
    if (!sfxDictionary) return {};
    std::shared_ptr<data::SoundSFX> record = sfxDictionary->GetValue(id);
    return record ? record->soundname() : std::string();
}

// Looks at the main source alone, so a trigger cue on the other source does not count. The empty
// check keeps an unknown id from matching a source that has no cue.
bool SoundManager::PlaysBGM(int id) const {
    const engine::AudioSource* bgm = sourceBGM.Get();
    if (!bgm || !bgm->isPlaying()) return false;
    const std::string name = BGMName(id);
    return !name.empty() && bgm->cueName() == name;
}

std::string SoundManager::BGMName(int id) const {
    if (!bgmDictionary) return {};
    std::shared_ptr<data::SoundBGM> record = bgmDictionary->GetValue(id);
    return record ? record->soundname() : std::string();
}

// Gives the live source for this id, or a new one that replaces a dead or missing entry. Sheet and
// loop are applied when a source is made, so they have no effect on a reused one.
engine::AudioSource* SoundManager::SourceOf(engine::OrderedMap<int, engine::Ref<engine::AudioSource>>& sources, int id,
                                            const char* sheet, bool loop) {
    if (engine::Ref<engine::AudioSource>* ref = sources.Find(id))
        if (engine::AudioSource* source = ref->Get()) return source;
    engine::AudioSource* source = InitNewAudioSource(sheet, 0, false, loop);
    sources.SetValue(id, engine::Ref<engine::AudioSource>(source));
    return source;
}

bool SoundManager::IsTrigger(const std::string& cueName) {
    return cueName.starts_with(kTriggerPrefix);
}

// With pause set, effects and main music are started and held at once; menu sounds and trigger
// cues ignore it. Within a sound type one id has one source, so playing it again reuses that
// source instead of adding a second.
void SoundManager::PlaySound(SoundType type, int id, bool isloop, bool pause) {
    switch (type) {
    case SoundType::SFX: {
        if (id == kNeverPlayed) return;
        std::string name = SFXName(id);
        if (name.empty()) return;
        engine::AudioSource& source = *SourceOf(sourceSFXs, id, "SFX", isloop);
        source.cueName(std::move(name));
        if (pause)
            PlayPaused(source);
        else
            PlayUnpaused(source);
        return;
    }
    case SoundType::Menu: {
        std::string name = SFXName(id); // menu sounds share the SFX table
        if (name.empty()) return;
        SourceOf(sourceSoundMenus, id, "SFX", isloop)->Play(std::move(name));
        return;
    }
    case SoundType::BGM: {
        std::string name = BGMName(id);
        if (name.empty()) return;
        if (IsTrigger(name)) {
            if (engine::AudioSource* trigger = Live(sourceBGM_Trigger)) trigger->Play(std::move(name));
            return;
        }
        engine::AudioSource* bgm = Live(sourceBGM);
        if (!bgm) return;
        bgm->cueName(std::move(name));
        if (pause)
            PlayPaused(*bgm);
        else
            PlayUnpaused(*bgm);
        return;
    }
    case SoundType::All:
        return;
    }
}

void SoundManager::PlaySound(SoundType type, const std::string& cueName, bool) {
    if (type != SoundType::BGM || cueName.empty()) return;
    engine::AudioSource* source = Live(IsTrigger(cueName) ? sourceBGM_Trigger : sourceBGM);
    if (!source) return;
    // The same music goes on where it is; a stopped source with that cue name starts it again.
    if (source->cueName() == cueName && source->isPlaying()) return;
    source->Play(cueName);
}

// Takes its names from the music table but plays on separate sources, so the effect runs beside
// the main music.
void SoundManager::PlaySoundEFX(SoundType type, int id, bool isloop) {
    if (type != SoundType::BGM) return;
    std::string name = BGMName(id);
    if (name.empty()) return;
    SourceOf(sourceSoundEFXs, id, "BGM", isloop)->Play(std::move(name));
}

// The lock is tested before it is set, so the call that sets it still plays its cue. After
// BlurBGM(true, true) a BlurBGM(false, false) does nothing while the lock holds.
void SoundManager::BlurBGM(bool setBlur, bool blurLock) {
    if (blurBGMlock) return;
    blurBGMlock = blurLock;
    PlaySoundEFX(SoundType::BGM, setBlur ? kBlurOn : kBlurOff, true);
}

void SoundManager::Pause(SoundType type, bool doPause) {
    const bool pauseSFX = type == SoundType::SFX || type == SoundType::All;
    const bool pauseBGM = type == SoundType::BGM || type == SoundType::All;
    if (pauseSFX) {
        // Resuming effects alone leaves the typing sound held once the chat line is complete;
        // resuming with All does not make that exception.
        const bool keepTyping = type == SoundType::SFX && !doPause && ChatLineFinished();
        for (const auto& [id, ref] : sourceSFXs) {
            engine::AudioSource* source = ref.Get();
            if (!source || !source->isPlaying()) continue;
            if (keepTyping && id == kTypingSound) continue;
            source->Pause(doPause);
        }
    }
    if (pauseBGM)
        if (engine::AudioSource* bgm = Live(sourceBGM); bgm && bgm->isPlaying()) bgm->Pause(doPause);
}

void SoundManager::ShutBGM() {
    StopIfPlaying(sourceBGM);
    StopIfPlaying(sourceBGM_Trigger);
}

void SoundManager::ShutSFX(int id) {
    if (const engine::Ref<engine::AudioSource>* ref = sourceSFXs.Find(id)) StopIfPlaying(*ref);
}

void SoundManager::ShutSFX() {
    for (const auto& [id, ref] : sourceSFXs)
        StopIfPlaying(ref);
    for (const auto& [id, ref] : sourceSoundMenus)
        StopIfPlaying(ref);
}

void SoundManager::SetAllSFXVolume(float volume) {
    engine::AudioEngine::categoryVolume("SFX", volume);
}

void SoundManager::SetAllBGMVolume(float volume) {
    engine::AudioEngine::categoryVolume("BGM", volume);
}

// There is one slot, so a second save overwrites the first. PlayOriBGM empties it, so a saved cue
// comes back once and a further call does nothing.
void SoundManager::SaveOriBGM() {
    if (const engine::AudioSource* bgm = Live(sourceBGM)) oriBGMName = bgm->cueName();
}

void SoundManager::PlayOriBGM() {
    if (oriBGMName.empty()) return;
    if (engine::AudioSource* bgm = Live(sourceBGM)) bgm->Play(oriBGMName);
    oriBGMName.clear();
}

// Trigger music is stored as BGM too; LoadSoundSaveData tells the two apart by the prefix of the
// cue name.
std::vector<game::SoundSaveData> SoundManager::SoundSaveData() const {
    std::vector<game::SoundSaveData> datas;
    if (const engine::AudioSource* bgm = Live(sourceBGM); bgm && bgm->isPlaying())
        datas.push_back({SoundType::BGM, bgm->cueName(), true});
    for (const auto& [id, ref] : sourceSFXs)
        if (const engine::AudioSource* source = ref.Get(); source && source->isPlaying())
            datas.push_back({SoundType::SFX, source->cueName(), source->loop().value_or(false)});
    // The trigger music only while it plays: a cue stopped before the save must not come back after a load.
    if (const engine::AudioSource* trigger = Live(sourceBGM_Trigger); trigger && trigger->isPlaying())
        datas.push_back({SoundType::BGM, trigger->cueName(), true});
    return datas;
}

void SoundManager::LoadSoundSaveData(const std::vector<game::SoundSaveData>& datas) {
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) {
        engine::Log::Warning("SoundManager: no per-frame hub; the saved music is not replayed");
        return;
    }
    // If several trigger cues are listed, the last one wins; it is started after the loop with its
    // own delay.
    std::string triggerCue;
    for (const game::SoundSaveData& data : datas) {
        if (data.type != SoundType::BGM || data.cueName.empty()) continue;
        if (IsTrigger(data.cueName)) {
            triggerCue = data.cueName;
            continue;
        }
        (void)engine::Routines::Start(hub->owner(), IE_PlayBGM(kReplayDelay, data.cueName));
    }
    if (!triggerCue.empty()) (void)engine::Routines::Start(hub->owner(), IE_PlayBGM(kTriggerReplayDelay, triggerCue));
}

// The cue name is taken by value so that the routine keeps its own copy through the wait, when the
// loaded list may be gone. If the manager was cleared and rebuilt meanwhile, the new one gets the
// cue.
engine::Routine SoundManager::IE_PlayBGM(double delay, std::string cueName) {
    co_await engine::WaitSeconds(delay);
    // NOTE: a game over may have cleared the manager while the routine waited; ask for it afresh.
    if (SoundManager::HasInstance()) SoundManager::Instance().PlaySound(SoundType::BGM, cueName, true);
}

} // namespace game
