/*
 * Ties the enlarged picture's visibility to the transcript's isInTex flag, which Play checks, and
 * gives clicks back to the picture when the view hides.
 */
#include "apps/secondpart/UIPhoneMsgItemCloseTex.h"

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UISecoundPart.h"
#include "apps/secondpart/UISecoundPartItemShowTex.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// Asks HasInstance first so that a late OnDisable does not create the manager.
UISecoundPart* Transcript() {
    return SecoundPartManager::HasInstance() ? SecoundPartManager::Instance().uisecoundPart.Get() : nullptr;
}

} // namespace

void UIPhoneMsgItemCloseTex::OnEnable() {
    UIItem::OnEnable();
    if (UISecoundPart* screen = Transcript()) screen->isInTex = true;
}

void UIPhoneMsgItemCloseTex::PointerClick() {
    UIItem::PointerClick();
    UISecoundPart* screen = Transcript();
    engine::SceneObject* view = screen ? screen->topImage.Get() : nullptr;
    if (!view || !view->activeSelf()) return;
    view->SetActive(false);
    // Once the view is hidden isInTex is false, so Play's own guard would no longer stop it.
    screen->clickState = false; // the press that closes the view does not advance
}

void UIPhoneMsgItemCloseTex::OnDisable() {
    if (UISecoundPart* screen = Transcript()) {
        screen->isInTex = false;
        if (UISecoundPartItemShowTex* target = screen->enableTargetImage.Get()) target->enabled(true);
        screen->enableTargetImage = {};
    }
    UIItem::OnDisable();
}

} // namespace game
