#pragma once
#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Pool;
class TemplateFields;
} // namespace engine

namespace game {

// Fills a background pool ahead of time: Creat() adds, for every background id from minID to maxID that
// has a TEXBackGround record, its template "Prefabs/ChatBackGround/<TEXName>" with one copy made ahead.
// A template that does not load is logged ("Miss: ") and passed over. Returns the templates added.
class AutoFillPool : public engine::Behaviour {
public:
    std::shared_ptr<engine::Pool> targetPool;
    int minID = 0;
    int maxID = -1;

    int Creat();

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
