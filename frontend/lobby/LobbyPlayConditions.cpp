/*
 * Answers play-script conditions from the live sound module and scene, looked up afresh on each
 * query. A missing module, object or component gives Unavailable with a reason, which keeps it
 * apart from real answers such as -1, false or 0.
 */
#include "frontend/lobby/LobbyPlayConditions.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/sound/SoundManager.h"
#include "game/PlayConditions.h"

namespace game {
namespace {

// Finds the id by comparing the source's cue name with each record's sound name, skipping null
// records. If two records share a name, the first in the table's iteration order wins. A table
// that is not there gives -1, just like an unknown cue.
PlayValue MusicCue() {
    if (!SoundManager::HasInstance()) return PlayValue::Unavailable("no sound module");
    const SoundManager& sound = SoundManager::Instance();
    const engine::AudioSource* source = sound.sourceBGM.Get();
    if (!source) return PlayValue::Unavailable("no music source");
    if (!sound.bgmDictionary) return PlayValue::Of(-1);
    for (const auto& [id, record] : *sound.bgmDictionary)
        if (record && record->soundname() == source->cueName()) return PlayValue::Of(id);
    return PlayValue::Of(-1);
}

// An inactive object still has an answer, false; only a missing or dying object, or one without a
// selectable, is unavailable.
PlayValue Interactable(std::string_view path) {
    const engine::SceneObject* obj = FindScenePath(path);
    if (!obj || obj->IsDestroying()) return PlayValue::Unavailable("no object " + std::string(path));
    const engine::Selectable* selectable = obj->GetComponent<engine::Selectable>();
    if (!selectable) return PlayValue::Unavailable("no selectable on " + std::string(path));
    return PlayValue::Of(obj->activeInHierarchy() && selectable->IsInteractable());
}

PlayValue Alpha(std::string_view path) {
    const engine::SceneObject* obj = FindScenePath(path);
    if (!obj || obj->IsDestroying()) return PlayValue::Unavailable("no object " + std::string(path));
    // A canvas group takes precedence over a graphic on the same object: with a group at 0.5 and a
    // graphic at 1, the answer is 0.5. Alphas of groups further up are not multiplied in.
    if (const engine::CanvasGroup* group = obj->GetComponent<engine::CanvasGroup>())
        return PlayValue::Of(obj->activeInHierarchy() ? static_cast<double>(group->alpha()) : 0.0);
    const engine::Graphic* graphic = obj->GetComponent<engine::Graphic>();
    if (!graphic) return PlayValue::Unavailable("no graphic or canvas group on " + std::string(path));
    const bool drawn = obj->activeInHierarchy() && graphic->enabled();
    return PlayValue::Of(drawn ? static_cast<double>(graphic->color().a) : 0.0);
}

} // namespace

void RegisterLobbyPlayConditions() {
    PlayConditions::Register("sound.bgm", MusicCue);
    PlayConditions::RegisterFamily("interactable.", "", Interactable);
    PlayConditions::RegisterFamily("alpha.", "", Alpha);
}

} // namespace game
