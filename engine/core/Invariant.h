#pragma once

namespace engine {

// Checks one of the engine's own invariants: bookkeeping that a fault elsewhere could break and that
// would otherwise corrupt state silently. With asserts on (the Debug and sanitizer builds) a broken
// one stops at the assert, so the suite catches it; in a release build it logs one error and answers
// false, and the caller takes a fallback that keeps its state consistent.
bool InvariantBroken(const char* what);
[[nodiscard]] inline bool Invariant(bool holds, const char* what) {
    return holds || InvariantBroken(what);
}

} // namespace engine
