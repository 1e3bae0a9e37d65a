/*
 * Sets what the rows of a settings page display. ShowOnOff goes through ShowChoice and moves
 * toggles without notifying, so displaying a stored value runs no handler. PickOnOff answers a
 * pick and leaves the toggles' state alone, touching just the highlight and the check.
 */
#include "frontend/settings/SettingRows.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIImageGroup.h"

namespace game::SettingRows {

void ShowChoice(UIImageGroup* images, const std::vector<engine::Ref<engine::Toggle>>& toggles, int index) {
    if (images) images->Select(index);
    for (size_t i = 0; i < toggles.size(); ++i)
        if (engine::Toggle* toggle = toggles[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == index);
}

void ShowOnOff(UIImageGroup* images, const std::vector<engine::Ref<engine::Toggle>>& toggles, bool on) {
    ShowChoice(images, toggles, on ? 0 : 1);
}

void PickOnOff(UIImageGroup* images, const std::vector<engine::Ref<engine::Toggle>>& toggles, bool on) {
    const size_t index = on ? 0 : 1;
    if (images) images->Select(static_cast<int>(index));
    engine::Toggle* chosen = index < toggles.size() ? toggles[index].Get() : nullptr;
    auto* check = chosen ? dynamic_cast<engine::Image*>(chosen->graphic()) : nullptr;
    if (!check) return;
    // A fill still running from an earlier pick would go on writing fillAmount, so it ends before
    // the restart at 0.
    engine::Tweens::Kill(*check);
    check->fillAmount(0.0f);
    engine::Tweens::FillAmount(*check, 1.0f, kCheckFill).SetUpdate(true);
}

void TurnKnob(engine::Slider& slider) {
    engine::RectTransform* handle = slider.handleRect();
    // A value of 0.25 gives −180°, and 1 gives −720°, two full turns.
    if (handle) handle->localEulerAngles({0, 0, slider.value() * kKnobTurn});
}

} // namespace game::SettingRows
