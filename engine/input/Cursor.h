#pragma once
#include <cstdint>
#include <span>

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// Cursor: the platform's hardware pointer.
// - SetImage makes a colour cursor from straight RGBA pixels (a region of a picture: `pitch` bytes per
//   row), with the hotspot in pixels from the top-left. It does not touch the renderer.
// - Bad pixel data is refused with a warning and the pointer stays as it was. Without video, or on a
//   driver that has no cursors (the offscreen one), the request is logged once and the default pointer stays.
// - Visibility and lock mode are recorded whatever the platform can do, so screens can read back what they
//   asked for; they are applied when video is up. Locked hides the pointer and keeps it in place, Confined
//   keeps it inside the window.
// - Not promised: that a driver honours the lock mode (a failure is logged once).
class Cursor {
public:
    static constexpr int kMaxSize = 512; // pixels per side

    [[nodiscard]] static bool SetImage(std::span<const uint8_t> rgba, int width, int height, int pitch, int hotspotX,
                                       int hotspotY);
    static void SetDefault();
    static bool isDefault(); // no image of ours is shown

    static bool visible();
    static void visible(bool value);
    static CursorLockMode lockState();
    static void lockState(CursorLockMode value);

    static void Shutdown(); // frees the image and forgets the recorded state (Input calls it)
};

} // namespace engine
