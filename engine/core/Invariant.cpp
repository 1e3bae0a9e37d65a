/*
 * Logs `what` before asserting, because the assert's fixed text cannot say which invariant broke.
 */
#include "engine/core/Invariant.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool InvariantBroken(const char* what) {
    Log::Error(std::string("invariant broken: ") + what);
    assert(!"an engine invariant is broken (see the log line above)");
    return false;
}

} // namespace engine
