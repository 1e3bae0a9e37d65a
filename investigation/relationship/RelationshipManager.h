#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace engine {
class Transform;
}

namespace game {

class UIRelationship;

// The kinds of node on the relationship map, keys of its unlock table.
enum class RelationshipItemType : int32_t { Character = 0, Event = 1, LinkP2P = 2, LinkE2P = 3 };

// The relationship map: one board template that holds every node the story can reveal, hidden, and
// the unlock table of the nodes revealed so far (the module's whole saved state).
// - Init instantiates the board at the scene root and closes it; the board brings its own canvas and
//   camera, so the module registers no viewer.
// - An unlock shows the node named by the decimal id under its kind's root (a link also gets its text
//   on its second child) and records it. Unlocking again replaces the recorded text; nothing removes
//   an entry.
// - A node that is missing, or a link without its text element, logs the kind's message with the id and
//   is left hidden and unrecorded, so the board and the table always agree.
// - LoadData replays a saved table through the unlocks; entries whose node is gone drop out.
// - ShutDown (game over) destroys the board and leaves the module in Shutdown.
class RelationshipManager : public ModuleManagerBase<RelationshipManager> {
public:
    using Items = engine::OrderedMap<int, std::string>;
    using UnlockTable = engine::OrderedMap<RelationshipItemType, Items>;

    static constexpr const char* kBoardTemplate = "UIPrefabs/Relationship/UIRelationship";
    static constexpr const char* kEscName = "Relationship";

    engine::Ref<UIRelationship> uiRelationship;
    // Shared with the save record, which keeps this very object.
    std::shared_ptr<UnlockTable> unlockRelationshipItems = std::make_shared<UnlockTable>();

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void ShutDown() override;

    void UnlockCharacter(int id);
    void UnlockEvent(int id);
    void UnlockLinkP2P(int id, const std::string& relationshipState);
    void UnlockLinkE2P(int id, const std::string& relationshipState);
    void Addtodata(RelationshipItemType type, int id, const std::string& content);
    // Replays a saved unlock table, kinds and entries in the table's own order.
    void LoadData(const UnlockTable& savedata);
    // Hides (true) or shows again (false) the map around a relationship-member chat. The module state
    // is left to the caller: showing again does not open the module.
    void PauseMoudle(bool isPause);

    // The recorded text of a node, or nullptr while it is hidden.
    const std::string* UnlockedText(RelationshipItemType type, int id) const;

private:
    // Shows the node and, for a link, writes its text; false (logged) when the board lacks it.
    bool RevealNode(engine::Transform* root, int id, const std::string* linkText, const char* message);
    void ClearBadge();
    UIRelationship* board() const;
};

} // namespace game
