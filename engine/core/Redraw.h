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
    // A first version for an object whose versions stand for what it draws (a texture's pixels, a
    // material's parameters): apart from every other object's, so one made where a freed one lived
    // never repeats its versions.
    static uint64_t FreshVersion() { return s_versionBase += uint64_t{1} << 32; }

private:
    static inline uint64_t s_version = 1;
    static inline uint64_t s_versionBase = 0;
};

} // namespace engine
