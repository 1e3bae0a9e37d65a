#pragma once
#include "engine/core/Math.h"

namespace engine {

// The device's gravity from its first accelerometer, in units of standard gravity (a device lying flat
// reads about (0, 0, -1)). Desktops without one read zero.
// - Enable() opens the sensor once; later calls do nothing. Without a sensor it logs once and reads zero.
// - gravity() is read fresh on each call; tests set a value with Inject (kept until Reset).
class GravitySensor {
public:
    static void Enable();
    static Vec3 gravity();
    static bool available(); // a sensor was opened, or a value is injected
    static void Inject(Vec3 value);
    static void Reset();
};

} // namespace engine
