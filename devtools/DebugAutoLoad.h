#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A developer start: when this object is in the game scene, confirming a new game loads `day` at
// `stage` instead of day 4, and the first pre-conversation starts at line `startNum`.
class DebugAutoLoad : public engine::Behaviour {
public:
    static inline engine::Ref<DebugAutoLoad> Instance; // empty when no such object is present
    int day = 4;
    int stage = 0;
    int startNum = -1;

    void Awake() override { Instance = engine::Ref<DebugAutoLoad>(this); }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance.Reset();
    }
};

} // namespace game
