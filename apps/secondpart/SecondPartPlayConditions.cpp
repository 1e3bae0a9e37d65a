/*
 * Registers three play-script conditions that read the transcript screen at the moment a script
 * evaluates them. Each fetches the screen anew through one helper and reports itself unavailable
 * while there is none, so no pointer is kept between evaluations.
 */
#include "apps/secondpart/SecondPartPlayConditions.h"

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UISecoundPart.h"
#include "engine/scene/SceneObject.h"
#include "game/PlayConditions.h"

namespace game {

namespace {

// Null both before the manager exists and while its screen reference is empty, so callers need a
// single check.
const UISecoundPart* Transcript() {
    return SecoundPartManager::HasInstance() ? SecoundPartManager::Instance().uisecoundPart.Get() : nullptr;
}

} // namespace

void RegisterSecondPartPlayConditions() {
    PlayConditions::Register("secondpart.shown", [] {
        const UISecoundPart* room = Transcript();
        if (!room) return PlayValue::Unavailable("no second part");
        return PlayValue::Of(static_cast<int>(room->items.size()));
    });
    PlayConditions::Register("secondpart.next", [] {
        const UISecoundPart* room = Transcript();
        if (!room) return PlayValue::Unavailable("no second part");
        return PlayValue::Of(room->currentID);
    });
    PlayConditions::Register("secondpart.enlarged", [] {
        const UISecoundPart* room = Transcript();
        if (!room) return PlayValue::Unavailable("no second part");
        // A view that is active itself but sits under an inactive parent gives false.
        const engine::SceneObject* view = room->topImage.Get();
        return PlayValue::Of(view != nullptr && view->activeInHierarchy());
    });
}

} // namespace game
