#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class TemplateFields;
} // namespace engine

namespace game {

// The smoke-and-light overlay over the chat screen while a thinking chat begins.
// - Show plays SFX 48, turns the stage to the thinking backdrop of the time of day (background 3 up
//   to stage 2, 4 at stage 3, 6 at the night; other stages keep theirs), then holds the smoke for 3 s,
//   fades it in 0.5 s, the dark veil 0.3 s later in 0.5 s, and leaves 1 s after that.
// - The timing runs on the per-frame hub, so it goes on while the chat screen changes.
class ChatSmokeExpresion : public engine::Behaviour {
public:
    static constexpr int kSound = 48;
    static constexpr float kHold = 3.0f;
    static constexpr float kSmokeFade = 0.5f;
    static constexpr float kGap = 0.3f;
    static constexpr float kVeilFade = 0.5f;
    static constexpr float kLinger = 1.0f;
    static constexpr float kVeilAlpha = 0.5f;

    engine::Ref<engine::Image> bg;
    std::vector<engine::Ref<engine::Image>> images;
    engine::Ref<engine::Image> lightImage;

    void Show();
    // The thinking backdrop for a stage number; 0 keeps the current one.
    static int BackgroundFor(int stage);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    static engine::Routine IE_Show(engine::Ref<ChatSmokeExpresion> self);
    engine::RoutineHandle m_show;
};

} // namespace game
