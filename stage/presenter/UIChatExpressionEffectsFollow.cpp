/*
 * Pins this object to the dialog viewer's pose in LateUpdate; with following off, or no dialog
 * manager or viewer, it stays where it was last put.
 */
#include "stage/presenter/UIChatExpressionEffectsFollow.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/UIViewer.h"
#include "stage/dialog/DialogManager.h"

namespace game {

void UIChatExpressionEffectsFollow::LateUpdate() {
    if (!isFollowingCam || !DialogManager::HasInstance()) return;
    const UIViewer* viewer = DialogManager::Instance().uiviewerBase.Get();
    if (!viewer) return;
    transform().position(viewer->transform().position());
    transform().rotation(viewer->transform().rotation());
}

} // namespace game
