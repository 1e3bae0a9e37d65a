#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// The event board beside the calendar list, on the same object.
// FIXME: the board shows no columns yet.
class UICalendarBoard : public engine::Behaviour {};

} // namespace game
