#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The blinking saving sign of automatic saves. Closed except while it blinks.
// AutoSaving opens it at alpha 0, fades to 1, 0.2, 1 and 0 (0.5 s each, 2 s in all) and closes it.
// A second call while it blinks starts the blink over.
class UIGameAutoSaving : public UIBase {
public:
    static constexpr float kStepSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> savingContent;

    void AutoSaving();

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
