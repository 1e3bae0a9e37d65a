#pragma once
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The relationship map of characters, events and their links. It uses a screen and a camera of its
// own, outside the viewer system, so its Init registers no viewer.
// FIXME: has no map screen yet and keeps no unlocked characters or events.
class RelationshipManager : public ModuleManagerBase<RelationshipManager> {
public:
    // Unlocked map items by id, per item kind (Character 0, Event 1, LinkP2P 2, LinkE2P 3).
    engine::OrderedMap<int, int> unlockItems;

    void Init(ModuleType type) override { ModuleBase::Init(type); }
    void OpenModule() override { ModuleBase::OpenModule(); }
    void CloseModule() override { ModuleBase::CloseModule(); }
    void ShutDown() override { ModuleBase::ShutDown(); }

    // FIXME: the script's unlocks are accepted and forgotten: nothing is unlocked yet.
    void UnlockCharacter(int id) { (void)id; }
    void UnlockEvent(int id) { (void)id; }
    void UnlockLinkP2P(int id, const std::string& relationshipState) { (void)id, (void)relationshipState; }
    void UnlockLinkE2P(int id, const std::string& relationshipState) { (void)id, (void)relationshipState; }
};

} // namespace game
