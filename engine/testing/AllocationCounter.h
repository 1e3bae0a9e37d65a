#pragma once
#include <cstddef>

namespace engine::testing {

// How many times the test program has allocated so far. The counting allocation functions replace the
// global ones for the whole test binary; a test compares the count before and after a stretch of frames.
size_t AllocationCount();

} // namespace engine::testing
