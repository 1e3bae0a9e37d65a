#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/DirectionFilter.h"
#include "engine/scene/Behaviour.h"
#include "framework/input/ButtonItem.h"

namespace game {

// ButtonsManager: controller navigation over the buttons of one screen.
// - The navigable items form a ring: up from the first item is the last, down from the last is the
//   first. Other links come from the template or a subclass.
// - Vertical mode moves on up and down, horizontal mode on left and right, each on the frame the
//   direction is pressed; eight-direction mode moves once per press (diagonals count while held) and
//   not again until the stick or pad is back in the centre.
// - A move onto a hidden item goes one item further in the same direction, whatever that one is.
// - The first press when nothing is current selects item 0 (or the one below it when item 0 is hidden).
// - Focus: one manager in the whole game answers the controller (lastButtonMgr). Enabling a manager
//   takes the focus and remembers who had it; disabling it hands the focus back.
// - The manager answers only the active controller; a frame without an attached pad does nothing.
// Subclasses make filteredDirection in their set-up and add confirm and cancel.
class ButtonsManager : public engine::Behaviour {
public:
    static inline engine::Ref<ButtonsManager> lastButtonMgr; // the focus owner

    engine::Ref<ButtonsManager> _lastbuttonMgr; // who had the focus before this one took it
    engine::Ref<ButtonItem> currentBtn;
    std::vector<engine::Ref<ButtonItem>> canUseButons;
    int enterSFXID = 0;     // menu sound when an item becomes current; 0 = none
    int clickSFXID = 0;     // menu sound on a click; 0 = none
    bool autoClose = false; // the cancel button does nothing
    bool isHorizontal = false;
    bool isAllDirection = false;
    engine::Event<> confirmEvent;
    engine::Event<> cancleEvent;
    bool hasButton = false;
    bool controllerAttached = false;
    std::unique_ptr<engine::DirectionFilter> filteredDirection;
    bool state = false; // eight-direction mode: moved, waiting for the direction to be released

    // The set-up, run once on the first frame the manager is active.
    virtual void SetUp();
    virtual void Select(ButtonItem& btn);
    // The per-frame step; the base one is the navigation step.
    virtual void Step();

    // Selects item 0 when there are buttons; an empty list is logged and ignored.
    void InitButton();
    bool HasFocus() const { return lastButtonMgr.Get() == this; }
    // No manager has the focus (before a game scene loads).
    static void Close() { lastButtonMgr.Reset(); }

    // Plays a menu sound; 0 plays nothing.
    static void PlayMenuSound(int id);

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Start() override { SetUp(); }
    void Update() override { Step(); }
    void OnEnable() override;
    void OnDisable() override;

    // Links canUseButons as a ring along selectUp and selectDown.
    void LinkRing();
    // The navigation step shared by every subclass.
    void Navigate();

private:
    void MoveAllDirection();
    void MoveStraight();
    // Selects `target`, or its neighbour along `link` when `target` is hidden.
    void MoveTo(ButtonItem& target, engine::Ref<ButtonItem> ButtonItem::*link);
};

} // namespace game
