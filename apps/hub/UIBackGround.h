#pragma once
#include "apps/hub/UINextStage.h"
#include "engine/assets/TemplateFields.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "investigation/relationship/UIRelationshipPopup.h"

namespace game {

// The hub screen: its two floors, the stage advance and the app buttons.
// FIXME: least form: the floors, badges and masks come with the hub.
class UIBackGround : public UIBase {
public:
    engine::Ref<UINextStage> floor1nextStage;
    // FIXME: the floors are not switched yet, so floor 2's relationship badge shows on every floor.
    engine::Ref<UIRelationshipPopup> floor2relationshipPopup;

    void ReadFields(const engine::TemplateFields& f) override {
        UIBase::ReadFields(f);
        f.Bind("floor1nextStage", floor1nextStage);
        f.Bind("floor2relationshipPopup", floor2relationshipPopup);
    }

    // FIXME: least form the script façade calls; the hub work completes it.
    void SetBackGroundMask(float alpha, float duration) { (void)alpha, (void)duration; }
};

} // namespace game
