#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

// Runs Start, Update and LateUpdate of every live behaviour, in the order they became live.
// Lists are walked by index over the length they had when the phase began; a behaviour that stops
// being live mid-phase leaves a null slot that is compacted away after LateUpdate.
// Steady state allocates nothing: the lists keep their capacity.
class BehaviourRunner {
public:
    static void Add(Behaviour& b);    // became live
    static void Remove(Behaviour& b); // stopped being live
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static size_t LiveCount();
    static void Clear(); // drops every entry (engine shut-down)

private:
    static void Compact();
};

} // namespace engine
