/*
 * Gives play scripts read access to the ending screen's dials; the screen is looked up again on
 * each read, so no pointer to it is kept.
 */
#include "frontend/endings/EndingPlayConditions.h"

#include "frontend/endings/UIGameOver1.h"
#include "game/PlayConditions.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHoverMask.h"

namespace game {
namespace {

const UIGameOver1* Screen() {
    if (!DialogManager::HasInstance()) return nullptr;
    const UIHoverMask* mask = DialogManager::Instance().uimask.Get();
    return mask ? mask->gameoverLose1.Get() : nullptr;
}

// The field is a template argument, so each dial becomes a function of its own that can be
// registered without captured state.
template <int UIGameOver1::*Field> PlayValue Dial() {
    const UIGameOver1* screen = Screen();
    if (!screen) return PlayValue::Unavailable("no ending screen");
    return PlayValue::Of(screen->*Field);
}

} // namespace

void RegisterEndingPlayConditions() {
    PlayConditions::Register("ending.day", Dial<&UIGameOver1::lastDay>);
    PlayConditions::Register("ending.weekday", Dial<&UIGameOver1::lastWeek>);
    PlayConditions::Register("ending.month", Dial<&UIGameOver1::lastMonth>);
}

} // namespace game
