/*
 * Turns controller input into picks on a choice screen. Step first settles which manager holds the
 * controller, then checks that this one may answer, and finally hands the input to TakeArrow or to
 * the base class's row navigation, depending on isDirection.
 */
#include "story/choice/ButtonsManagerNormalChoise.h"

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/scene/SceneObject.h"
#include "framework/input/ControllerButtons.h"
#include "framework/ui/UIButtonChoose.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

bool ChatRunning() {
    return ChatManager::HasInstance() && ChatManager::Instance().moduleState() == ModuleState::Start;
}

UIButtonChoose* ElementOf(const ButtonItem* item) {
    return item ? dynamic_cast<UIButtonChoose*>(item->button.Get()) : nullptr;
}

} // namespace

void ButtonsManagerNormalChoise::Step() {
    // Takes over from another manager only when that one's object is inactive; an active holder,
    // or an empty reference, is left as it is.
    if (ButtonsManager* owner = lastButtonMgr.Get(); owner && owner != this && !owner->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    if (!HasFocus() || !owner().activeInHierarchy() || ChatRunning() || !btnState) return;
    if (isDirection) {
        TakeArrow();
        return;
    }
    ButtonsManagerUIBase::Step();
}

void ButtonsManagerNormalChoise::TakeArrow() {
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    controllerAttached = device.attached();
    if (!controllerAttached || !filteredDirection) return;
    engine::DirectionFilter& filter = *filteredDirection;
    filter.Update(device.direction(), engine::Time::deltaTime());
    struct Arrow {
        engine::Direction direction;
        size_t row;
    };
    static constexpr Arrow kArrows[] = {{engine::Direction::Up, 0},
                                        {engine::Direction::Down, 2},
                                        {engine::Direction::Left, 3},
                                        {engine::Direction::Right, 1}};
    // Directions are tested in this order and at most one push is taken per step: if Up and Right
    // arrive together, Up wins.
    for (const Arrow& arrow : kArrows) {
        if (!filter.WasPressed(arrow.direction)) continue;
        // With two usable rows, Down asks for row 2 and gets null, which ends the step without
        // trying the other directions.
        ButtonItem* item = arrow.row < canUseButons.size() ? canUseButons[arrow.row].Get() : nullptr;
        if (!item) return;
        Select(*item);
        // Read back after Select, so the clicks go to whatever item is current by then.
        ButtonItem* current = currentBtn.Get();
        if (!current) return;
        current->PointerClick();
        if (UIButtonChoose* element = ElementOf(current)) element->PointerClick();
        return;
    }
}

void ButtonsManagerNormalChoise::ReadFields(const engine::TemplateFields& f) {
    ButtonsManagerUIBase::ReadFields(f);
    isDirection = f.Bool("isDirection", false);
}

} // namespace game
