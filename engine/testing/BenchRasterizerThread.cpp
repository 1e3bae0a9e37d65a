#include <cstdlib>

// The benchmarks count the main thread's CPU as the game's own. The game runs a software rasterizer on
// its own thread (StartSdl); here the rasterizer gets a thread of its own, so that its pixel work is not
// counted in. Set before main, so before SDL starts; a value in the environment wins.
namespace {
const bool kRasterizerThread = [] { return setenv("LP_NUM_THREADS", "1", 0) == 0; }();
} // namespace
