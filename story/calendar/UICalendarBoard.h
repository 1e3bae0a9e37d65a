#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// The event board beside the calendar list, on the same object.
// FIXME: least form: the board's columns come with the calendar screen.
class UICalendarBoard : public engine::Behaviour {};

} // namespace game
