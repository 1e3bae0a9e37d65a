#pragma once
#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

// The new-game screen: a full-screen note shown before the first day. Init shows it and fades its
// black mask out over 1 s; from then a click, Space or the controller's first action button fades the
// mask back in over 0.5 s, hides the screen and has the engine manager start the first day.
// Input before the note is fully shown, or after it was confirmed, is ignored.
class GameModeChoise : public engine::Behaviour {
public:
    static constexpr float kShowTime = 1.0f;
    static constexpr float kHideTime = 0.5f;

    engine::Ref<engine::Image> mask;

    void Init();
    bool accepting() const { return m_accepting; }

    void ReadFields(const engine::TemplateFields& f) override { f.Bind("mask", mask); }
    void Update() override;

private:
    void Confirm();
    bool m_accepting = false;
};

} // namespace game
