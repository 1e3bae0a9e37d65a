#pragma once
#include <cstdint>

namespace engine {

// One counter for everything a presented frame shows. Whatever changes what would draw (a mesh, a colour,
// a material or its parameters, a transform, a camera, a texture, the hierarchy, a canvas setting) calls
// Mark(); the application draws and presents a frame only when the version moved since the last one it
// presented (or the window needs repainting), and skips the draw and the swap otherwise.
// - A spurious Mark() costs one drawn frame; a missing one leaves a stale screen, so setters that change
//   nothing return before they mark.
class Redraw {
public:
    static void Mark() { ++s_version; }
    static uint64_t version() { return s_version; }

private:
    static inline uint64_t s_version = 1;
};

} // namespace engine
