#pragma once
#include "engine/assets/TemplateFields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

// The save/load screen. Its full-screen cover `topMask` is what game over fades in.
// FIXME: shows no save slots yet; only the cover is used.
class UISaveLoad : public engine::Behaviour {
public:
    engine::Ref<engine::Image> topMask;

    void ReadFields(const engine::TemplateFields& f) override { f.Bind("topMask", topMask); }
};

} // namespace game
