#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
} // namespace engine

namespace game {

class UIButtonChoose;
class UIDialogFreeItem;
class UIRelationshipCharItem;
class UIRelationshipCharacterInform;

// The relationship map's board: character, event and link nodes laid out in 3-D and seen through the
// board's own camera (the game's main camera is off while the board is open).
// - Opening flies the camera in from a side view to the chapter's overview (level 1) over 1.5 s.
// - Level 1 is the overview: the board drags with the pointer. Level 2 is the close view at camera
//   z −400, where the nodes answer the pointer. Wheel, pinch and the controller's bumpers zoom.
// - camAnimState is the one guard against overlapping camera moves: every zoom checks it and clears it
//   while its tween runs; every zoom and every press kills the camera's earlier tweens first.
// - A press at any pixel, (0, 0) included, starts a drag; a release that moved more than 2 px in its
//   last frame flings the camera on.
// - Camera positions are the camera's local position in the board's space; screen points are pixels
//   with (0, 0) at the bottom left.
// - A chapter without a camera row or a fog picture logs once and keeps the row and fog it had.
class UIRelationship : public UIBase {
public:
    static constexpr float kLevel2Z = -400.0f;
    static constexpr float kFarCameraZ = -1000.0f;
    static constexpr float kZoomTime = 0.5f;
    static constexpr float kFlyInTime = 1.5f;
    static constexpr float kFlingFactor = 3.0f;
    static constexpr float kFlingThreshold = 2.0f;
    static constexpr float kFlingTime = 0.5f;
    static constexpr float kPointerTweenTime = 0.6f;

    engine::Ref<engine::Camera> freeCamera;
    engine::Ref<UIRelationshipCharacterInform> charInfoForm;
    engine::Ref<UIRelationshipCharacterInform> charInfoFormMao;
    engine::Ref<UIRelationshipCharacterInform> charInfoFormConcise;
    std::vector<engine::Ref<engine::SceneObject>> overpopup;
    int camLevel = 1;
    bool camAnimState = true;
    engine::Ref<engine::Transform> maskTrans;
    engine::Ref<engine::SceneObject> virMouseMask;
    engine::Ref<engine::Image> fogMask;
    std::vector<std::shared_ptr<engine::Sprite>> fogMasks;
    engine::Ref<engine::Transform> charactersRoot;
    engine::Ref<engine::Transform> eventsRoot;
    engine::Ref<engine::Transform> p2pLinkRoot;
    engine::Ref<engine::Transform> e2pLinkRoot;
    engine::Ref<UIDialogFreeItem> dialog;
    engine::Ref<engine::SceneObject> dialogMask;
    std::optional<engine::Vec3> lastDownPos; // none: no drag
    bool showCharInfoForm = false;
    engine::Ref<UIRelationshipCharItem> characterItem;
    engine::Ref<engine::RectTransform> virMouse;
    engine::Ref<UIButtonChoose> lastHoverTarget;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> Keyboardteach, Xboxteach, Ds4teach;
    engine::Ref<engine::SceneObject> XboxteachZoomIn, Ds4teachZoomIn;
    engine::Ref<engine::SceneObject> XboxteachZoomOut, Ds4teachZoomOut;
    engine::Ref<engine::SceneObject> XboxteachZoomCharacter, Ds4teachZoomCharacter;
    engine::Ref<engine::SceneObject> XboxteachZoomCharacter2, Ds4teachZoomCharacter2;
    std::optional<engine::Vec3> freecameraOriPos; // camera place before the last zoom-in
    std::optional<engine::Vec2> mouseOriPos;      // virtual pointer's anchored place before the last zoom-in
    float distance = 0.0f;                        // the pinch's reference finger distance; 0: none
    std::vector<std::pair<engine::Ref<UIButtonChoose>, engine::Ref<engine::Transform>>> activeItems;
    engine::Ref<UIButtonChoose> targetItem;
    bool pause = false; // set by the tutorial: wheel, pinch and drag are ignored

    void OpenUIBase() override;
    void CloseUIBase() override;
    void FadeIn();
    void ScorllWheelIn(engine::Vec2 pos);
    void ControllerScorllWheelIn(engine::Vec3 pos);
    void FreecameraToTarget(engine::Vec3 targetPos);
    void ScorllWheelOut();
    // The chapter's camera row (nullptr when no chapter ever had one); sets the chapter's fog again.
    const data::RelationshipCameraConfig* currentConfig();

    // Hint groups by moment.
    void ShowLevelHints(bool zoomedIn);
    void ShowCharacterHints(bool fullForm);
    void HideZoomHints();

    engine::Transform* cameraTransform() const;
    // The virtual pointer lives on the screen canvas, in front of the camera. Where its screen point
    // meets the board's plane (none without pointer, camera or board, or when it misses the plane):
    std::optional<engine::Vec3> PointerOnBoard() const;
    // The pointer's anchored position that covers the world point `world` once the camera's world
    // position is `cameraAt` (the camera keeps its rotation and field of view).
    std::optional<engine::Vec2> PointerOver(engine::Vec3 world, engine::Vec3 cameraAt) const;
    // Where the pointer rests on a node: a little right of and below its centre.
    static engine::Vec3 PointerPlaceOn(UIButtonChoose& node);
    // The camera's world position for a place in its parent's space.
    engine::Vec3 CameraWorldAt(engine::Vec3 local) const;

    void ReadFields(const engine::TemplateFields& fields) override;
    void Update() override;

private:
    // The level's bounds: FreeMoveX1/Y1 at level 1, FreeMoveX/Y at level 2.
    engine::Vec3 ClampToLevel(engine::Vec3 target, int level);
    // The zoom-in target for a screen point, with the far camera counting the offset twice.
    engine::Vec3 ZoomTarget(engine::Vec2 screenPoint);
    void StartZoomIn(engine::Vec3 target, bool enterTarget);
    void RebuildActiveItems();
    void ControllerHints();
    void PinchAndWheel();
    void Drag();
    engine::Vec2 ScreenSize() const;

    std::shared_ptr<const data::RelationshipCameraConfig> m_config; // the last row found
    int m_missingChapter = -1;                                      // the chapter whose missing row or fog was logged
};

} // namespace game
