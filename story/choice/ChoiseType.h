#pragma once
#include <cstdint>

namespace game {

// The kind of a choice; each kind has its own screen. ChatNormal2 is never asked for: a plain chat
// choice whose options carry arrows becomes one.
enum class ChoiseType : int32_t { ChatNormal = 0, ChatKey = 1, BBS = 2, Phone = 3, Observe = 4, ChatNormal2 = 5 };

// The state a row shows.
enum class ChoiseState : int32_t { normal = 0, selected = 1 };

} // namespace game
