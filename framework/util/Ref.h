#pragma once
#include "engine/core/Object.h"

namespace game {

// The game names the engine's weak handle without its namespace: every game class that keeps an object
// or component it does not own holds a Ref.
template <typename T> using Ref = engine::Ref<T>;

} // namespace game
