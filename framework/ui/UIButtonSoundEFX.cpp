/*
 * Passes enter and click events from pointer 0 on to SoundManager as menu sounds, with the two ids
 * that ReadFields takes from the template.
 */
#include "framework/ui/UIButtonSoundEFX.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "framework/sound/SoundManager.h"

namespace game {

void UIButtonSoundEFX::Awake() {
    button = engine::Ref<engine::Button>(owner().GetComponent<engine::Button>());
}

void UIButtonSoundEFX::OnPointerEnter(engine::PointerEventData& eventData) {
    if (eventData.pointerId == 0) SoundManager::Instance().PlaySound(SoundType::Menu, enterSFXID, false, false);
}

void UIButtonSoundEFX::OnPointerClick(engine::PointerEventData& eventData) {
    // The mouse button isn't tested, unlike in UIItem::OnPointerClick.
    if (eventData.pointerId == 0) SoundManager::Instance().PlaySound(SoundType::Menu, clickSFXID, false, false);
}

void UIButtonSoundEFX::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    enterSFXID = f.Int("enterSFXID", 0);
    // A missing key gives id 0, which is still passed to PlaySound.
    clickSFXID = f.Int("clickSFXID", 0);
}

} // namespace game
