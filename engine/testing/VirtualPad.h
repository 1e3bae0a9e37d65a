#pragma once
// The virtual pad lives with the input devices, since scripted play uses it outside the tests too.
#include "engine/input/VirtualPad.h"

namespace engine::testing {
using engine::VirtualPad;
} // namespace engine::testing
