/*
 * Moves the board's camera between an overview (level 1) and a close view (level 2) and turns
 * wheel, pinch, drag and controller input into those moves. Opening starts a fly-in to the
 * chapter's overview; closing gives the pointer, photo, forms and main camera back. camAnimState
 * is the gate between them: a fly-in or zoom clears it, the tween's completion sets it, and zooms
 * and drags are refused in between. The chapter's config row supplies the overview and the ranges
 * that bound the camera at each level.
 */
#include "investigation/relationship/UIRelationship.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputCenter.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"
#include "stage/camera/CameraManager.h"
#include "stage/dialog/UIDialogFreeItem.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/GuidanceManager.h"

namespace game {

namespace {
// In the camera's local space. It also serves as the fly-in's target when no config row has been
// found, and then the camera only turns.
const engine::Vec3 kFlyInStart{-990.0f, 495.0f, -190.0f};
const engine::Vec3 kFlyInRotation{25.0f, 60.0f, 0.0f};

// An unset or destroyed reference is skipped, so callers can list hints the template may lack.
void Show(const engine::Ref<engine::SceneObject>& ref, bool show) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(show);
}

// std::clamp is undefined when the upper bound is below the lower, so a reversed range collapses
// to its first value: (50, 20) always yields 50.
float Clamp(float v, const data::Vector2& range) {
    return std::clamp(v, range.x(), std::max(range.x(), range.y()));
}

// Does nothing without a CameraManager or its camera, so the board can open and close on its own.
void SwitchMainCamera(bool on) {
    if (!CameraManager::HasInstance()) return;
    if (engine::Camera* cam = CameraManager::Instance().cam.Get())
        if (cam->enabled() != on) cam->enabled(on);
}
} // namespace

void UIRelationship::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("freeCamera", freeCamera);
    f.Bind("charInfoForm", charInfoForm);
    f.Bind("charInfoFormMao", charInfoFormMao);
    f.Bind("charInfoFormConcise", charInfoFormConcise);
    f.BindList("overpopup", overpopup);
    f.Bind("maskTrans", maskTrans);
    f.Bind("virMouseMask", virMouseMask);
    f.Bind("fogMask", fogMask);
    // Reading the fields again must not append a second set, which would break the match between
    // index and chapter.
    fogMasks.clear();
    for (const std::string& path : f.StringList("fogMasks")) {
        std::string error;
        // A picture that fails to load still takes its place as null. Chapter n uses entry n - 1,
        // so leaving it out would give every later chapter the wrong fog.
        fogMasks.push_back(engine::Resources::LoadSprite(path, &error));
        if (!fogMasks.back()) f.Warn("fog picture '" + path + "' is missing: " + error);
    }
    f.Bind("charactersRoot", charactersRoot);
    f.Bind("eventsRoot", eventsRoot);
    f.Bind("p2pLinkRoot", p2pLinkRoot);
    f.Bind("e2pLinkRoot", e2pLinkRoot);
    f.Bind("dialog", dialog);
    f.Bind("dialogMask", dialogMask);
    f.Bind("virMouse", virMouse);
    f.Bind("teach", teach);
    f.Bind("Keyboardteach", Keyboardteach);
    f.Bind("Xboxteach", Xboxteach);
    f.Bind("Ds4teach", Ds4teach);
    f.Bind("XboxteachZoomIn", XboxteachZoomIn);
    f.Bind("Ds4teachZoomIn", Ds4teachZoomIn);
    f.Bind("XboxteachZoomOut", XboxteachZoomOut);
    f.Bind("Ds4teachZoomOut", Ds4teachZoomOut);
    f.Bind("XboxteachZoomCharacter", XboxteachZoomCharacter);
    f.Bind("Ds4teachZoomCharacter", Ds4teachZoomCharacter);
    f.Bind("XboxteachZoomCharacter2", XboxteachZoomCharacter2);
    f.Bind("Ds4teachZoomCharacter2", Ds4teachZoomCharacter2);
}

engine::Transform* UIRelationship::cameraTransform() const {
    engine::Camera* cam = freeCamera.Get();
    return cam ? &cam->transform() : nullptr;
}

// Zoom targets are local positions, while PointerOver needs the camera's world position. A camera
// without a parent has the same value for both.
engine::Vec3 UIRelationship::CameraWorldAt(engine::Vec3 local) const {
    const engine::Transform* cam = cameraTransform();
    const engine::Transform* parent = cam ? cam->parentTransform() : nullptr;
    return parent ? parent->TransformPoint(local) : local;
}

// The pointer rests a little to the right of and below the node's position, in proportion to its
// scaled size: 200 by 100 at scale 1 gives an offset of (8, -4.5). Without a rect the offset is
// zero.
engine::Vec3 UIRelationship::PointerPlaceOn(UIButtonChoose& node) {
    const engine::RectTransform* rect = node.rect();
    const engine::Vec3 scale = node.transform().localScale();
    const engine::Vec2 size = rect ? rect->rect().size() : engine::Vec2{};
    return node.transform().position() + engine::Vec3{size.x * scale.x * 0.04f, -size.y * scale.y * 0.045f, 0.0f};
}

// Sends a ray from the camera through the virtual pointer's screen position and returns where it
// meets the plane of charactersRoot. Empty when a part is missing or the ray misses the plane.
std::optional<engine::Vec3> UIRelationship::PointerOnBoard() const {
    const engine::Camera* cam = freeCamera.Get();
    const engine::RectTransform* pointer = virMouse.Get();
    const engine::Transform* board = charactersRoot.Get();
    if (!cam || !pointer || !board) return std::nullopt;
    const engine::Vec3 screen = cam->WorldToScreenPoint(pointer->position());
    const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    const engine::Vec3 normal = board->rotation() * engine::Vec3{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;
    if (!engine::IntersectRayPlane(ray, board->position(), normal, distance)) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

// Computes where the virtual pointer must sit on its canvas to cover a world point once the camera
// stands at cameraAt, which lets the pointer set off before the camera arrives. The result counts
// from the canvas centre. Orthographic cameras are refused because the formula divides by depth.
std::optional<engine::Vec2> UIRelationship::PointerOver(engine::Vec3 world, engine::Vec3 cameraAt) const {
    const engine::Camera* cam = freeCamera.Get();
    const engine::RectTransform* pointer = virMouse.Get();
    const engine::SceneObject* canvas = pointer ? pointer->owner().parent() : nullptr;
    const engine::RectTransform* plane = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!cam || !plane || cam->orthographic()) return std::nullopt;
    // Uses the camera's present rotation, which fits because a zoom changes only the position.
    const engine::Vec3 view = cam->transform().rotation().Inverse() * (world - cameraAt);
    if (view.z <= 0.0f) return std::nullopt; // behind the camera
    const float halfHeight = std::tan(cam->fieldOfView() * 0.5f * engine::kDegToRad);
    // Canvas units per world unit at the point's depth. With a 60 degree view, a canvas 1080 high
    // and a depth of 100, half the view is 57.7 units high, so this is 540 / 57.7 = 9.35, and a
    // point 10 units to the right lands at about x = 93.5.
    const float perUnit = plane->rect().size().y * 0.5f / (halfHeight * view.z);
    return engine::Vec2{view.x * perUnit, view.y * perUnit};
}

engine::Vec2 UIRelationship::ScreenSize() const {
    engine::Camera* cam = freeCamera.Get();
    return cam ? cam->targetSize() : engine::Vec2{1920.0f, 1080.0f};
}

// Looks up the chapter's row and sets its fog picture on the way. A chapter without a row keeps
// the last row found, so the result is nullptr only when none has ever been found. The pointer
// belongs to m_config and may go stale at the next call.
const data::RelationshipCameraConfig* UIRelationship::currentConfig() {
    int chapter = 0;
    if (CalendarManager::HasInstance()) {
        const CalendarManager& calendar = CalendarManager::Instance();
        chapter = calendar.currentChapter;
        // FIXME: the calendar does not set currentChapter yet; the current day's own chapter stands in.
        if (chapter < 1 && calendar.currentCalendar) chapter = calendar.currentCalendar->chapter();
    }
    std::shared_ptr<data::RelationshipCameraConfig> row = DataManager<data::RelationshipCameraConfig>::GetData(chapter);
    const bool hasFog = chapter >= 1 && chapter <= static_cast<int>(fogMasks.size()) && fogMasks[chapter - 1];
    // Clamping calls this on every frame of a drag, so a gap is logged once, until a different
    // chapter with a gap replaces the remembered number.
    if ((!row || !hasFog) && m_missingChapter != chapter) {
        m_missingChapter = chapter;
        engine::Log::Error("UIRelationship: chapter " + std::to_string(chapter) + " has no " +
                           (row ? "fog picture" : "RelationshipCameraConfig row") + "; the map keeps the last one");
    }
    // Comes after the message, which still has to read row; the move leaves it empty.
    if (row) m_config = std::move(row);
    if (engine::Image* fog = fogMask.Get(); fog && hasFog) fog->sprite(fogMasks[chapter - 1]);
    return m_config.get();
}

void UIRelationship::OpenUIBase() {
    if (UIDialogFreeItem* bubble = dialog.Get()) bubble->Init();
    UIBase::OpenUIBase();
    FadeIn();
    camLevel = 1;
    if (engine::CanvasGroup* panel = teach.Get()) {
        // A tween still running on the panel would overwrite the full alpha set below.
        engine::Tweens::Kill(*panel);
        panel->owner().SetActive(true);
        panel->alpha(1.0f);
    }
    ControllerHints();
    ShowLevelHints(false);
    // A press left from the last time the board was open would make the first drag jump by the
    // whole distance since then.
    lastDownPos.reset();
    freecameraOriPos.reset();
    if (engine::Transform* mask = maskTrans.Get()) mask->owner().SetActive(true);
    for (const engine::Ref<engine::SceneObject>& obj : overpopup)
        Show(obj, true);
    SwitchMainCamera(false);
    // Needs the board to be shown already, since activeInHierarchy is false for every child of an
    // inactive parent.
    RebuildActiveItems();
}

// Shows exactly one of the three hint sets; without an attached controller it is the keyboard's.
void UIRelationship::ControllerHints() {
    const engine::ControllerDevice& device = InputCenter::Instance().inputDevice();
    const bool pad = device.attached();
    Show(Ds4teach, pad && device.isPlayStationStyle());
    Show(Xboxteach, pad && !device.isPlayStationStyle());
    Show(Keyboardteach, !pad);
}

// Takes a snapshot of the shown nodes that have a UIButtonChoose, characters before events. The
// controller zoom chooses from this list.
void UIRelationship::RebuildActiveItems() {
    activeItems.clear();
    for (const engine::Ref<engine::Transform>& root : {charactersRoot, eventsRoot}) {
        engine::Transform* parent = root.Get();
        if (!parent) continue;
        for (size_t i = 0; i < parent->owner().childCount(); ++i) {
            engine::SceneObject* child = parent->owner().GetChild(i);
            if (!child || !child->activeInHierarchy()) continue;
            if (UIButtonChoose* node = child->GetComponent<UIButtonChoose>())
                activeItems.emplace_back(engine::Ref<UIButtonChoose>(node),
                                         engine::Ref<engine::Transform>(child->transform()));
        }
    }
}

void UIRelationship::FadeIn() {
    engine::Transform* cam = cameraTransform();
    if (!cam) return;
    engine::Tweens::Kill(*cam);
    // Holds back zooms and drags until the fly-in ends; a drag would otherwise write the position
    // against the running tween.
    camAnimState = false;
    cam->localPosition(kFlyInStart);
    cam->eulerAngles(kFlyInRotation);
    GuidanceManager::Instance().StartGuidance(GuidanceType::Relationship);
    const data::RelationshipCameraConfig* config = currentConfig();
    const engine::Vec3 overview =
        config ? engine::Vec3{config->position().x(), config->position().y(), config->position().z()} : kFlyInStart;
    engine::Tweens::LocalMove(*cam, overview, kFlyInTime);
    // Move and rotation last equally long, so the completion of one is enough to reopen the gate
    // for both.
    engine::Tweens::LocalRotate(*cam, {0.0f, 0.0f, 0.0f}, kFlyInTime).OnComplete([this] { camAnimState = true; });
}

// Level 1 has its own pair of ranges and any other level takes the second pair. z passes through
// unchanged, and without a config row the target is not bounded at all.
engine::Vec3 UIRelationship::ClampToLevel(engine::Vec3 target, int level) {
    const data::RelationshipCameraConfig* config = currentConfig();
    if (!config) return target;
    const data::Vector2& rangeX = level == 1 ? config->freemovex1() : config->freemovex();
    const data::Vector2& rangeY = level == 1 ? config->freemovey1() : config->freemovey();
    return {Clamp(target.x, rangeX), Clamp(target.y, rangeY), target.z};
}

// Turns a pixel into a camera place by adding its offset from the screen centre to the current
// position. On a 1920 by 1080 screen with the camera at x = 50, pixel 1060 is 100 off centre and
// gives x = 150, or 250 from a far camera, each then held within the level 2 range.
engine::Vec3 UIRelationship::ZoomTarget(engine::Vec2 screenPoint) {
    engine::Transform* cam = cameraTransform();
    const engine::Vec3 here = cam ? cam->localPosition() : engine::Vec3{};
    const engine::Vec2 size = ScreenSize();
    const float offsetX = screenPoint.x - static_cast<float>(static_cast<int>(size.x) / 2);
    const float offsetY = screenPoint.y - static_cast<float>(static_cast<int>(size.y) / 2);
    engine::Vec3 target = ClampToLevel({offsetX + here.x, offsetY + here.y, kLevel2Z}, 2);
    // A far camera sees twice the board per pixel, so the screen offset counts twice.
    if (here.z < kFarCameraZ) target = ClampToLevel({target.x + offsetX, target.y + offsetY, kLevel2Z}, 2);
    return target;
}

void UIRelationship::ScorllWheelIn(engine::Vec2 pos) {
    engine::Transform* cam = cameraTransform();
    if (!cam || !camAnimState || camLevel != 1) return;
    camAnimState = false;
    // ScorllWheelOut returns here, so it is taken before the tween starts to move the camera.
    freecameraOriPos = cam->localPosition();
    // Only a controller zoom remembers the virtual pointer; an older place would be stale.
    mouseOriPos.reset();
    StartZoomIn(ZoomTarget(pos), false);
}

// Chooses the shown node nearest to the given screen position and zooms onto it. Since activeItems
// holds references, nodes destroyed after it was built are passed over.
void UIRelationship::ControllerScorllWheelIn(engine::Vec3 pos) {
    engine::Camera* cam = freeCamera.Get();
    if (!cam || !camAnimState || camLevel != 1) return;
    camAnimState = false;
    targetItem = {};
    float best = 999999.0f;
    engine::Vec3 target;
    for (const auto& [item, node] : activeItems) {
        engine::Transform* t = node.Get();
        if (!item.Get() || !t) continue;
        const float d = engine::Vec3::Distance(cam->WorldToScreenPoint(t->position()), pos);
        // Strictly nearer, so on a tie the earlier entry wins, which puts a character before an
        // event.
        if (d < best) {
            best = d;
            targetItem = item;
            target = t->position();
        }
    }
    // No shown node: nothing to zoom onto, and the board must stay usable.
    if (!targetItem.Get()) {
        camAnimState = true;
        return;
    }
    FreecameraToTarget(target);
}

// Expects the caller to have closed the camAnimState gate and set targetItem. Camera and virtual
// pointer travel at the same time, and both starting places are kept for the zoom-out.
void UIRelationship::FreecameraToTarget(engine::Vec3 targetPos) {
    engine::Camera* cam = freeCamera.Get();
    if (!cam) return;
    const engine::Vec3 s = cam->WorldToScreenPoint(targetPos);
    const engine::Vec3 target = ZoomTarget({s.x, s.y});
    freecameraOriPos = cam->transform().localPosition();
    engine::RectTransform* pointer = virMouse.Get();
    mouseOriPos.reset();
    if (pointer) mouseOriPos = pointer->anchoredPosition();
    UIButtonChoose* item = targetItem.Get();
    // Projected from the camera's destination, not its present place, because the pointer has to
    // end where the node will appear after the zoom.
    const std::optional<engine::Vec2> over =
        item ? PointerOver(PointerPlaceOn(*item), CameraWorldAt(target)) : std::nullopt;
    if (pointer && over) {
        engine::Tweens::Kill(*pointer);
        engine::Tweens::AnchorPos(*pointer, *over, kPointerTweenTime).SetEase(engine::Ease::Linear);
    }
    StartZoomIn(target, true);
}

// camLevel becomes 2 only on arrival, whereas a zoom-out sets it to 1 at the start. With
// enterTarget the chosen node is entered at the end, when it lies under the pointer.
void UIRelationship::StartZoomIn(engine::Vec3 target, bool enterTarget) {
    engine::Transform* cam = cameraTransform();
    if (!cam) return;
    engine::Tweens::Kill(*cam);
    engine::Tweens::LocalMove(*cam, target, kZoomTime).SetEase(engine::Ease::Linear).OnComplete([this, enterTarget] {
        camAnimState = true;
        camLevel = 2;
        ShowLevelHints(true);
        if (engine::Transform* mask = maskTrans.Get()) mask->owner().SetActive(false);
        if (UIButtonChoose* item = targetItem.Get(); item && enterTarget) item->PointerEnter();
    });
}

void UIRelationship::ScorllWheelOut() {
    engine::Transform* cam = cameraTransform();
    if (!cam || !camAnimState || camLevel != 2) return;
    camAnimState = false;
    camLevel = 1;
    ShowLevelHints(false);
    // The hovered node is left before the camera moves away, so it does not stay entered at level
    // 1.
    if (UIButtonChoose* hovered = lastHoverTarget.Get()) hovered->MouseExite();
    lastHoverTarget = {};
    // Goes back to the place before the zoom-in, failing that to the chapter's overview, and
    // failing that stays where it is.
    engine::Vec3 back = cam->localPosition();
    if (freecameraOriPos) {
        back = *freecameraOriPos;
    } else if (const data::RelationshipCameraConfig* config = currentConfig()) {
        back = {config->position().x(), config->position().y(), config->position().z()};
    }
    engine::Tweens::Kill(*cam);
    engine::Tweens::LocalMove(*cam, back, kZoomTime).SetEase(engine::Ease::Linear).OnComplete([this] {
        camAnimState = true;
        if (engine::Transform* mask = maskTrans.Get()) mask->owner().SetActive(true);
    });
    // mouseOriPos is set only by a controller zoom, so after a wheel or pinch zoom the virtual
    // pointer stays put.
    if (engine::RectTransform* pointer = virMouse.Get(); pointer && mouseOriPos) {
        engine::Tweens::Kill(*pointer);
        engine::Tweens::AnchorPos(*pointer, *mouseOriPos, kZoomTime).SetEase(engine::Ease::Linear);
    }
}

void UIRelationship::Update() {
    if (pause || showCharInfoForm) return;
    // Runs before the drag on purpose: a zoom started here clears camAnimState, so Drag does not
    // touch the camera in the same frame.
    PinchAndWheel();
    if (camAnimState) Drag();
}

void UIRelationship::PinchAndWheel() {
    if (engine::Input::touchCount() > 1) {
        const engine::Input::Touch* a = engine::Input::GetTouch(0);
        const engine::Input::Touch* b = engine::Input::GetTouch(1);
        if (!a || !b || (a->phase != engine::Input::TouchPhase::Moved && b->phase != engine::Input::TouchPhase::Moved))
            return;
        const float d = engine::Vec2::Distance(a->position, b->position);
        // Zero means no reference yet. The first distance stays the reference until fewer than two
        // fingers remain; the zooms' own checks on level and gate make the repeated calls of a
        // long pinch harmless.
        if (distance == 0.0f)
            distance = d;
        else if (d > distance)
            ScorllWheelIn((a->position + b->position) * 0.5f);
        else if (d < distance)
            ScorllWheelOut();
        return;
    }
    distance = 0.0f;
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel > 0.0f)
        ScorllWheelIn(engine::Input::mousePosition());
    else if (wheel < 0.0f)
        ScorllWheelOut();
}

// Moves the camera against the pointer: 10 px to the right shifts it 8 units left at level 1 and 3
// at level 2. The anchor follows the pointer each frame, so every step counts only that frame's
// movement.
void UIRelationship::Drag() {
    engine::Transform* cam = cameraTransform();
    if (!cam) return;
    const float factor = camLevel == 1 ? 0.8f : 0.3f;
    const engine::Vec2 mouse = engine::Input::mousePosition();
    const engine::Vec3 pointer{mouse.x, mouse.y, 0.0f};
    const engine::Vec3 here = cam->localPosition();
    const float z = camLevel == 1 ? here.z : kLevel2Z;
    if (engine::Input::GetMouseButtonDown(0)) {
        // Pressing stops a fling that is still gliding, so the board can be caught in motion.
        engine::Tweens::Kill(*cam);
        lastDownPos = pointer;
    } else if (lastDownPos && engine::Input::GetMouseButtonUp(0)) {
        const engine::Vec3 moved = pointer - *lastDownPos;
        // Only the release frame's movement counts, so a long drag that comes to rest before the
        // release does not fling.
        if (moved.Length() > kFlingThreshold) {
            const engine::Vec3 target =
                ClampToLevel({here.x - kFlingFactor * moved.x, here.y - kFlingFactor * moved.y, z}, camLevel);
            engine::Tweens::LocalMove(*cam, target, kFlingTime);
        }
        // Dropping the anchor makes the check below return, so the release frame does not write a
        // position over the fling just started.
        lastDownPos.reset();
    }
    if (!lastDownPos) return;
    const engine::Vec3 delta = pointer - *lastDownPos;
    cam->localPosition(ClampToLevel({here.x - factor * delta.x, here.y - factor * delta.y, z}, camLevel));
    lastDownPos = pointer;
}

// Undoes the open state in order: the photo takes clicks again, the pointer returns to rest, the
// board closes, and then the photo leaves its form before the forms are hidden.
void UIRelationship::CloseUIBase() {
    if (UIRelationshipCharItem* chara = characterItem.Get()) {
        if (engine::Image* picture = chara->image.Get(); picture && !picture->raycastTarget()) {
            picture->raycastTarget(true);
            chara->MouseExite();
        }
    }
    if (engine::RectTransform* pointer = virMouse.Get()) {
        engine::Tweens::Kill(*pointer);
        // A hidden system cursor means the virtual pointer was in use, so the two are swapped back
        // and its target is left.
        if (!engine::Cursor::visible()) {
            Show(virMouseMask, false);
            engine::Cursor::visible(true);
            pointer->owner().SetActive(false);
            if (UIButtonChoose* target = targetItem.Get()) target->PointerExit();
            targetItem = {};
        }
        // Works only because the pointer's tween was killed above; a running one would move it off
        // the centre again.
        pointer->anchoredPosition({0.0f, 0.0f});
    }
    UIBase::CloseUIBase();
    for (const engine::Ref<engine::SceneObject>& obj : overpopup)
        Show(obj, false);
    SwitchMainCamera(true);
    if (InputCenter::HasInstance()) InputCenter::Instance().DeleteClickEvent("IntroduceExit");
    // Put back without a tween, as the board is closed by now. It must come before the forms are
    // hidden, since the photo may still be a child of one.
    if (UIRelationshipCharItem* chara = characterItem.Get()) chara->ExitCharacterInformNoTween();
    // All three variants are hidden, so it does not matter which one was open or whether the
    // setting has changed since.
    for (const auto& form : {charInfoFormConcise, charInfoForm, charInfoFormMao})
        if (UIRelationshipCharacterInform* f = form.Get()) f->owner().SetActive(false);
}

// Changing level also clears the character hints, which belong to an open form and not to either
// level.
void UIRelationship::ShowLevelHints(bool zoomedIn) {
    Show(XboxteachZoomIn, zoomedIn);
    Show(Ds4teachZoomIn, zoomedIn);
    Show(XboxteachZoomOut, !zoomedIn);
    Show(Ds4teachZoomOut, !zoomedIn);
    for (const auto& hint :
         {XboxteachZoomCharacter, Ds4teachZoomCharacter, XboxteachZoomCharacter2, Ds4teachZoomCharacter2})
        Show(hint, false);
}

void UIRelationship::HideZoomHints() {
    for (const auto& hint : {XboxteachZoomIn, Ds4teachZoomIn, XboxteachZoomOut, Ds4teachZoomOut})
        Show(hint, false);
}

// Picks one of two hint pairs by the kind of form. The zoom hints are left as they are;
// HideZoomHints removes those.
void UIRelationship::ShowCharacterHints(bool fullForm) {
    Show(XboxteachZoomCharacter, !fullForm);
    Show(Ds4teachZoomCharacter, !fullForm);
    Show(XboxteachZoomCharacter2, fullForm);
    Show(Ds4teachZoomCharacter2, fullForm);
}

} // namespace game
