#pragma once
#include "apps/hub/UINextStage.h"
#include "engine/assets/TemplateFields.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The hub screen: its two floors, the stage advance and the app buttons.
// FIXME: shows no floors, badges or masks yet.
class UIBackGround : public UIBase {
public:
    engine::Ref<UINextStage> floor1nextStage;

    void ReadFields(const engine::TemplateFields& f) override {
        UIBase::ReadFields(f);
        f.Bind("floor1nextStage", floor1nextStage);
    }

    // FIXME: the mask does not fade yet.
    void SetBackGroundMask(float alpha, float duration) { (void)alpha, (void)duration; }
};

} // namespace game
