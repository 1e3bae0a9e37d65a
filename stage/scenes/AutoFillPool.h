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
// A template that does not load (or whose name is not a plain file name) is logged ("Miss: ") and passed
// over; a template the pool already holds is left as it is. Returns the templates added.
// It runs by itself once, when its object first becomes active: on a chapter's pool object, that is
// when the chapter begins (PoolManager's "autoFill").
class AutoFillPool : public engine::Behaviour {
public:
    std::shared_ptr<engine::Pool> targetPool;
    int minID = 0;
    int maxID = -1;

    int Creat();

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override { (void)Creat(); }
};

} // namespace game
