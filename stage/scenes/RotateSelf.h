#pragma once
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace engine {
class TemplateFields;
} // namespace engine

namespace game {

// A spinning part (a lighthouse beam, a day-change dial): at its first frame its speed becomes
// speedScale × 200 ÷ its local X scale, and on each physics step (FixedStep, 50 a second) it turns about
// its own forward axis by speed × scale degrees. The spinners share `scale`: 1 turns them forward, −1
// backward (a rewind of time leaves them turning backward until the next day change sets 1 again).
// An object whose X scale is 0 is logged once and does not turn.
class RotateSelf : public engine::Behaviour {
public:
    static inline float scale = 1.0f;

    float speedScale = 1.0f;
    float speed = 0.0f;

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Step();

    uint64_t m_token = 0;
    bool m_turns = false;
};

} // namespace game
