/*
 * Steers a settings page by pad. SetUp turns the bound controls into ButtonItems and links them
 * from a fixed table. After that Step runs once per frame in a set order: claim focus, feed the
 * direction filter, move the focus or adjust a slider, place the virtual pointer, compare the
 * mouse, then read confirm and cancel. Cursor visibility is the shared switch between mouse and
 * pad use. The attach and detach handlers touch the hints alone, and the lobby variant reuses all
 * of this by overriding hints() and TakeFocus().
 */
#include "frontend/settings/ButtonsManagerGameSetting.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/DirectionFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/input/ControllerButtons.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {
namespace {

using engine::Direction;

// Up, down, left and right neighbour of each control; -1 is no link.
struct Links {
    int up, down, left, right;
};
// The row number is the control's position in buttons, so reordering that list means reordering
// these rows. Links need not mirror each other: down from 0, 1 or 2 leads to 3, but up from 3
// leads to 0. Rows without left and right links also tell MoveOrAdjust that a slider may sit
// there.
constexpr Links kGraph[] = {
    {-1, 3, -1, 1}, {-1, 3, 0, 2},  {-1, 3, 1, -1}, {0, 5, -1, 4},  {0, 5, 3, -1},
    {3, 6, -1, -1}, {5, 7, -1, -1}, {6, 8, -1, -1}, {7, -1, -1, 9}, {7, -1, 8, -1},
};

engine::Vec3 MousePosition() {
    const engine::Vec2 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y, 0};
}

} // namespace

void ButtonsManagerGameSetting::Awake() {
    ButtonsManager::Awake();
    // The lambda captures this, so OnDestroy has to unsubscribe with the stored token or the event
    // would call into a destroyed object.
    m_attachToken = engine::Controllers::onAttached += [this](const engine::ControllerDevice& d) { OnAttached(d); };
    m_detachToken = engine::Controllers::onDetached += [this](const engine::ControllerDevice& d) { OnDetached(d); };
}

void ButtonsManagerGameSetting::OnDestroy() {
    engine::Controllers::onAttached.Unsubscribe(m_attachToken);
    engine::Controllers::onDetached.Unsubscribe(m_detachToken);
    ButtonsManager::OnDestroy();
}

void ButtonsManagerGameSetting::SetUp() {
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    hasButton = true;
    canUseButons.clear();
    for (const engine::Ref<engine::Selectable>& ref : buttons) {
        engine::Selectable* control = ref.Get();
        if (!control) {
            // An empty slot keeps later controls on their own graph rows: with entry 4 missing,
            // entry 5 still uses row 5.
            canUseButons.emplace_back();
            continue;
        }
        ButtonItem* item = control->owner().GetComponent<ButtonItem>();
        // An item already on the object is reused, so a repeated SetUp does not stack a second
        // one.
        if (!item) item = &control->owner().AddComponent<ButtonItem>();
        item->button = engine::Ref<engine::Behaviour>(control);
        item->btnmgr = engine::Ref<ButtonsManager>(this);
        canUseButons.emplace_back(item);
    }
    // Has to follow the loop, because rows point forward: row 0 links to item 3, which does not
    // exist while item 0 is being added.
    LinkGraph();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (device.attached()) {
        ShowHintsFor(device);
        if (engine::CanvasGroup* teach = hints().teach) teach->alpha(1.0f);
    } else if (engine::CanvasGroup* teach = hints().teach) {
        teach->alpha(0.0f);
    }
}

void ButtonsManagerGameSetting::LinkGraph() {
    // Both -1 and an index past the end give an empty link, so a page with five controls simply
    // has nothing below control 3.
    auto at = [this](int index) {
        return index >= 0 && static_cast<size_t>(index) < canUseButons.size() ? canUseButons[index]
                                                                              : engine::Ref<ButtonItem>();
    };
    for (size_t i = 0; i < canUseButons.size() && i < std::size(kGraph); ++i) {
        ButtonItem* item = canUseButons[i].Get();
        if (!item) continue;
        item->selectUp = at(kGraph[i].up);
        item->selectDown = at(kGraph[i].down);
        item->selectLeft = at(kGraph[i].left);
        item->selectRight = at(kGraph[i].right);
    }
}

void ButtonsManagerGameSetting::Select(ButtonItem& btn) {
    ButtonsManager::Select(btn);
}

void ButtonsManagerGameSetting::TakeFocus() {
    if (lastButtonMgr.Get() != this) lastButtonMgr = engine::Ref<ButtonsManager>(this);
}

void ButtonsManagerGameSetting::Step() {
    TakeFocus();
    if (!HasFocus() || !owner().activeInHierarchy()) return;
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    controllerAttached = device.attached();
    if (!controllerAttached || !filteredDirection) return;
    const float dt = engine::Time::deltaTime();
    filteredDirection->Update(device.direction(), dt);
    // With nothing focused, a press picks the first control and ends the frame. The same press is
    // therefore not spent again as a move: down gives control 0, not 3.
    if (hasButton && filteredDirection->WasPressed() && !currentBtn) {
        if (ButtonItem* first = canUseButons.empty() ? nullptr : canUseButons.front().Get()) Select(*first);
        return;
    }
    // Runs before the pointer is placed, so the pointer lands on the newly focused control or the
    // moved handle in the same frame.
    if (currentBtn) MoveOrAdjust(dt);
    if (filteredDirection->IsHeld()) {
        if (engine::Cursor::visible()) engine::Cursor::visible(false);
        PlaceVirtualPointer();
    }
    const engine::Vec3 mouse = MousePosition();
    // Compares with the position stored by an earlier Step. As this comes after the held-direction
    // block, mouse movement wins when both happen in one frame.
    if ((mouse.x != oriMousePos.x || mouse.y != oriMousePos.y) && !engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (engine::Image* pointer = hints().virMouse) pointer->owner().SetActive(false);
    }
    oriMousePos = mouse;
    if (engine::Cursor::visible()) return;
    ReadButtons(device);
}

// Needs filteredDirection to be set, which Step checks. The links, not the control's type, decide
// whether left and right navigate or adjust.
void ButtonsManagerGameSetting::MoveOrAdjust(float deltaTime) {
    ButtonItem* current = currentBtn.Get();
    if (!current) return;
    const engine::DirectionFilter& filter = *filteredDirection;
    ButtonItem* target = nullptr;
    // One direction counts per frame, tested in the order up, down, left, right. Up and right
    // pressed together on control 3 go to 0; on control 0 the empty up link means no move at all.
    if (current->selectLeft || current->selectRight) {
        if (filter.WasPressed(Direction::Up))
            target = current->selectUp.Get();
        else if (filter.WasPressed(Direction::Down))
            target = current->selectDown.Get();
        else if (filter.WasPressed(Direction::Left))
            target = current->selectLeft.Get();
        else if (filter.WasPressed(Direction::Right))
            target = current->selectRight.Get();
        if (target) Select(*target);
        return;
    }
    if (filter.WasPressed(Direction::Up)) {
        target = current->selectUp.Get();
    } else if (filter.WasPressed(Direction::Down)) {
        target = current->selectDown.Get();
    } else if (auto* slider = dynamic_cast<engine::Slider*>(current->button.Get())) {
        // The change is deflection times seconds, not scaled to the slider's range: 0.5 held for a
        // 0.02 s frame adds 0.01. At 0.995 with a maximum of 1, a full deflection would reach
        // 1.015 and is clamped to 1.
        float value = slider->value();
        if (filter.left() > kSliderDeadZone)
            value -= filter.left() * deltaTime;
        else if (filter.right() > kSliderDeadZone)
            value += filter.right() * deltaTime;
        value = std::clamp(value, slider->minValue(), slider->maxValue());
        // Skips the setter when the stick rests or the slider is already at its end.
        if (value != slider->value()) slider->value(value);
    }
    if (target) Select(*target);
}

void ButtonsManagerGameSetting::PlaceVirtualPointer() {
    engine::Image* pointer = hints().virMouse;
    if (!pointer) return;
    pointer->owner().SetActive(true);
    ButtonItem* current = currentBtn.Get();
    engine::Behaviour* control = current ? current->button.Get() : nullptr;
    // Without a focused control the pointer is shown but stays where it was.
    if (!control) return;
    engine::Vec3 position = control->transform().position();
    if (auto* slider = dynamic_cast<engine::Slider*>(control))
        if (engine::RectTransform* handle = slider->handleRect()) position = handle->position() + kHandleOffset;
    pointer->transform().position(position);
}

void ButtonsManagerGameSetting::ReadButtons(const engine::ControllerDevice& device) {
    if (ConfirmPressed(device)) {
        PlayMenuSound(clickSFXID);
        if (ButtonItem* current = currentBtn.Get()) {
            current->PointerClick();
            engine::Behaviour* control = current->button.Get();
            // Confirming sets the toggle on rather than flipping it, so confirming one that is
            // already on leaves it on. A missing control fails both casts and is skipped.
            if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) {
                toggle->isOn(true);
                toggle->Select();
            } else if (auto* button = dynamic_cast<engine::Button*>(control)) {
                button->Press();
            }
        }
        // Invoked after the control has reacted, and also when nothing is focused. Confirm wins
        // over cancel if both are pressed in one frame.
        confirmEvent.Invoke();
    } else if (CancelPressed(device) && !autoClose) {
        cancleEvent.Invoke();
    }
}

void ButtonsManagerGameSetting::ShowHintsFor(const engine::ControllerDevice& device) {
    const Hints h = hints();
    // OnDetached leaves the group's object inactive once its fade ends, so it must be switched on
    // again here.
    if (h.teach) h.teach->owner().SetActive(true);
    const bool ps4 = device.isPlayStationStyle();
    if (h.ds4teach) h.ds4teach->SetActive(ps4);
    if (h.xboxteach) h.xboxteach->SetActive(!ps4);
}

void ButtonsManagerGameSetting::OnAttached(const engine::ControllerDevice& device) {
    engine::CanvasGroup* teach = hints().teach;
    if (!teach) return;
    // Stops a fade-out still under way after a quick replug; left running, it would pull the alpha
    // to 0 and then deactivate the group.
    engine::Tweens::Kill(*teach);
    ShowHintsFor(device);
    engine::Tweens::Fade(*teach, 1.0f, kHintFade);
}

void ButtonsManagerGameSetting::OnDetached(const engine::ControllerDevice&) {
    engine::CanvasGroup* teach = hints().teach;
    if (!teach) return;
    engine::Tweens::Kill(*teach);
    // The object goes inactive only after the fade, so the fade stays visible. The Ref covers a
    // group destroyed in the meantime.
    engine::Tweens::Fade(*teach, 0.0f, kHintFade).OnComplete([ref = engine::Ref<engine::CanvasGroup>(teach)] {
        if (engine::CanvasGroup* group = ref.Get()) group->owner().SetActive(false);
    });
}

// Looked up afresh on each call, with all pointers null when there is no manager or page, so
// callers test each one before use.
ButtonsManagerGameSetting::Hints ButtonsManagerGameSetting::hints() const {
    if (!GameSettingManager::HasInstance()) return {};
    const UIGameSetting* screen = GameSettingManager::Instance().uiGameSetting.Get();
    if (!screen) return {};
    return {screen->teach.Get(), screen->xboxteach.Get(), screen->ds4teach.Get(), screen->virMouse.Get()};
}

void ButtonsManagerGameSetting::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("buttons", buttons);
}

// An active navigator keeps the focus; the panel claims it when there is no owner or the owner's
// object is inactive.
void ButtonsManagerGameSettingLobby::TakeFocus() {
    ButtonsManager* owner = lastButtonMgr.Get();
    if (owner != this && (!owner || !owner->owner().activeInHierarchy()))
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
}

ButtonsManagerGameSetting::Hints ButtonsManagerGameSettingLobby::hints() const {
    return {teach.Get(), xboxteach.Get(), ds4teach.Get(), virMouse.Get()};
}

void ButtonsManagerGameSettingLobby::ReadFields(const engine::TemplateFields& f) {
    ButtonsManagerGameSetting::ReadFields(f);
    f.Bind("teach", teach);
    f.Bind("xboxteach", xboxteach);
    f.Bind("ds4teach", ds4teach);
    f.Bind("virMouse", virMouse);
}

} // namespace game
