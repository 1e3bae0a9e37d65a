/*
 * Keeps the relationship map's board and the table of unlocked items in step. Init instantiates
 * the board, closes it and creates an empty table; the Unlock methods reveal a node by id and
 * record it only when that worked, and LoadData replays a saved table through the same methods.
 * Opening and closing also switch the escape handler and the background module. The board can be
 * absent, so every use goes through board() and checks for null.
 */
#include "investigation/relationship/RelationshipManager.h"

#include "apps/hub/BackGroundManager.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/input/InputCenter.h"
#include "framework/ui/PopupManager.h"
#include "investigation/relationship/UIRelationship.h"

namespace game {

namespace {
// RevealNode appends the id straight to these prefixes, which is why they end with a space.
constexpr const char* kMissingCharacter = "缺少关系图|角色| ID： ";
constexpr const char* kMissingEvent = "缺少关系图|事件| ID： ";
constexpr const char* kMissingLinkP2P = "缺少关系图|人物&人物连接| ID： ";
constexpr const char* kMissingLinkE2P = "缺少关系图|人物&事件连接| ID： ";
} // namespace

UIRelationship* RelationshipManager::board() const {
    return uiRelationship.Get();
}

void RelationshipManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    // Cleared first, so a failed instantiation leaves no reference to an earlier board.
    uiRelationship = {};
    if (engine::SceneObject* instance = ResourceManager::Instance().InstantiateSceneObject(kBoardTemplate, nullptr)) {
        engine::SceneObject* first = instance->GetChild(0);
        uiRelationship = engine::Ref<UIRelationship>(first ? first->GetComponent<UIRelationship>() : nullptr);
        if (!board())
            engine::Log::Error(std::string("RelationshipManager: ") + kBoardTemplate +
                               " has no UIRelationship on its first child; the map stays empty");
    }
    if (UIRelationship* screen = board()) screen->CloseUIBase();
    // A new table replaces the old one, so a holder of the previous shared pointer keeps its
    // contents unchanged. All four kinds are entered empty, which lets readers find each kind
    // before anything is unlocked.
    unlockRelationshipItems = std::make_shared<UnlockTable>();
    for (RelationshipItemType kind : {RelationshipItemType::Character, RelationshipItemType::Event,
                                      RelationshipItemType::LinkE2P, RelationshipItemType::LinkP2P})
        unlockRelationshipItems->SetValue(kind, {});
}

void RelationshipManager::OpenModule() {
    // The handler looks the manager up when it fires and captures nothing, so it holds no pointer
    // that could go stale. CloseModule removes it under the same name.
    InputCenter::Instance().RegisterEscEvent(kEscName, [] { RelationshipManager::Instance().CloseModule(); });
    ClearBadge();
    ModuleBase::OpenModule();
    if (UIRelationship* screen = board()) screen->OpenUIBase();
    BackGroundManager::Instance().CloseModule();
}

void RelationshipManager::CloseModule() {
    InputCenter::Instance().DelectEscEvent(kEscName);
    ModuleBase::CloseModule();
    if (UIRelationship* screen = board()) screen->CloseUIBase();
    // FIXME: the hub shows no floors yet, so closing the map returns to whatever the hub screen shows.
    BackGroundManager::Instance().OpenModule();
}

// Pausing takes the steps of CloseModule except the last: the background module is not reopened.
void RelationshipManager::PauseMoudle(bool isPause) {
    if (isPause) {
        InputCenter::Instance().DelectEscEvent(kEscName);
        ModuleBase::CloseModule();
        if (UIRelationship* screen = board()) screen->CloseUIBase();
        return;
    }
    InputCenter::Instance().RegisterEscEvent(kEscName, [] { RelationshipManager::Instance().CloseModule(); });
    ClearBadge();
    if (UIRelationship* screen = board()) screen->OpenUIBase();
    BackGroundManager::Instance().CloseModule();
}

void RelationshipManager::ShutDown() {
    // The base has no viewer to destroy here, but the state must read Shutdown after game over.
    moduleState(ModuleState::Shutdown);
    // From here on board() is null, so an unlock finds no root, logs its missing-node message and
    // records nothing.
    if (UIRelationship* screen = board()) screen->owner().Destroy();
    uiRelationship = {};
}

void RelationshipManager::ClearBadge() {
    PopupManager::Instance().SetPopupValue(PopupType::relationship, false, 0, true);
}

void RelationshipManager::UnlockCharacter(int id) {
    UIRelationship* screen = board();
    if (!RevealNode(screen ? screen->charactersRoot.Get() : nullptr, id, nullptr, kMissingCharacter)) return;
    Addtodata(RelationshipItemType::Character, id, "");
}

void RelationshipManager::UnlockEvent(int id) {
    UIRelationship* screen = board();
    if (!RevealNode(screen ? screen->eventsRoot.Get() : nullptr, id, nullptr, kMissingEvent)) return;
    Addtodata(RelationshipItemType::Event, id, "");
}

// The text goes both onto the node and into the table, since LoadData needs it to restore the
// link. Characters and events have no such text and are stored with an empty one.
void RelationshipManager::UnlockLinkP2P(int id, const std::string& relationshipState) {
    UIRelationship* screen = board();
    if (!RevealNode(screen ? screen->p2pLinkRoot.Get() : nullptr, id, &relationshipState, kMissingLinkP2P)) return;
    Addtodata(RelationshipItemType::LinkP2P, id, relationshipState);
}

void RelationshipManager::UnlockLinkE2P(int id, const std::string& relationshipState) {
    UIRelationship* screen = board();
    if (!RevealNode(screen ? screen->e2pLinkRoot.Get() : nullptr, id, &relationshipState, kMissingLinkE2P)) return;
    Addtodata(RelationshipItemType::LinkE2P, id, relationshipState);
}

// Nodes are named by their decimal id, so id 12 is the child "12" of the given root. A null root
// counts as a missing node, and a null linkText means that no text element is required.
bool RelationshipManager::RevealNode(engine::Transform* root, int id, const std::string* linkText,
                                     const char* message) {
    engine::SceneObject* node = root ? root->owner().FindChild(std::to_string(id)) : nullptr;
    engine::Text* text = nullptr;
    if (node && linkText) {
        // The text element is expected at index 1, the link's second child, so the order of
        // children in the template matters.
        engine::SceneObject* second = node->GetChild(1);
        text = second ? second->GetComponent<engine::Text>() : nullptr;
    }
    // NOTE: a link without its text element stays hidden: shown but unrecorded, it would vanish at the
    // next load, so board and table would disagree.
    if (!node || (linkText && !text)) {
        engine::Log::Error(message + std::to_string(id));
        return false;
    }
    node->SetActive(true);
    if (text) text->text(*linkText);
    return true;
}

// Uses the table without a null check. Callers reach this only after RevealNode succeeded, which
// needs the board that Init sets up together with the table.
void RelationshipManager::Addtodata(RelationshipItemType type, int id, const std::string& content) {
    (*unlockRelationshipItems)[type].SetValue(id, content);
}

// Adds to the current state: nothing is hidden or removed first. A saved id whose node is not on
// the board is logged and does not enter the live table.
void RelationshipManager::LoadData(const UnlockTable& savedata) {
    // The replay refills the live table, which may be the very object passed in: walk a copy.
    const UnlockTable saved = savedata;
    for (const auto& [kind, items] : saved) {
        for (const auto& [id, text] : items) {
            switch (kind) {
            case RelationshipItemType::Character:
                UnlockCharacter(id);
                break;
            case RelationshipItemType::Event:
                UnlockEvent(id);
                break;
            case RelationshipItemType::LinkP2P:
                UnlockLinkP2P(id, text);
                break;
            case RelationshipItemType::LinkE2P:
                UnlockLinkE2P(id, text);
                break;
            default:
                engine::Log::Warning("RelationshipManager: saved node kind " + std::to_string(static_cast<int>(kind)) +
                                     " is unknown; skipped");
            }
        }
    }
}

// Null means not unlocked, or no table yet. An unlocked character or event yields a pointer to an
// empty string, so callers must test the pointer and not the text.
const std::string* RelationshipManager::UnlockedText(RelationshipItemType type, int id) const {
    const Items* items = unlockRelationshipItems ? unlockRelationshipItems->Find(type) : nullptr;
    return items ? items->Find(id) : nullptr;
}

} // namespace game
