#pragma once
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

enum class GuidanceType : int32_t {
    Null = 0,
    BookShelf = 1,
    BookShelfChat = 2,
    BBS = 3,
    TV = 4,
    Relationship = 5,
    PhoneBook = 6,
    PhoneMsg = 7,
    NoteBookPop = 8,
    NoteBook = 9,
};

// The first chapter's lessons: each runs once, the first time the player reaches its app.
// FIXME: runs no lesson yet; StartGuidance answers false.
class GuidanceManager : public ModuleManagerBase<GuidanceManager> {
public:
    engine::OrderedMap<GuidanceType, bool> guidanceState;
    float oriGuidanceRelationshipDistance = 0.0f;
    float guidanceRelationshipDistance = 0.0f;
    int guidanceRelationshipDir = 0;

    void Init(ModuleType type) override {
        ModuleBase::Init(type);
        guidanceState.Clear();
        OpenModule();
    }
    void ShutDown() override { ModuleBase::ShutDown(); }

    bool StartGuidance(GuidanceType) { return false; }
};

} // namespace game
