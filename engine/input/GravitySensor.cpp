/*
 * Reads gravity from the first accelerometer that SDL can open, unless an injected value takes its
 * place. Enable must run before a device can be read; injected values work without it.
 */
#include "engine/input/GravitySensor.h"

#include <SDL.h>

#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

SDL_Sensor* g_sensor = nullptr;
bool g_tried = false;
std::optional<Vec3> g_injected;

} // namespace

void GravitySensor::Enable() {
    if (g_tried) return;
    // Set before the attempt, so a failure is not tried or logged again.
    g_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Log::Info("GravitySensor: no sensor support (" + std::string(SDL_GetError()) + "); gravity reads zero");
        return;
    }
    // An accelerometer that fails to open leaves the pointer null, and the search goes on to the
    // next.
    for (int i = 0; i < SDL_NumSensors() && !g_sensor; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) g_sensor = SDL_SensorOpen(i);
    if (!g_sensor) Log::Info("GravitySensor: no accelerometer; gravity reads zero");
}

Vec3 GravitySensor::gravity() {
    if (g_injected) return *g_injected;
    if (!g_sensor) return {};
    float data[3] = {};
    if (SDL_SensorGetData(g_sensor, data, 3) != 0) return {};
    // SDL reports metres per second squared, so 9.80665 becomes 1.
    return Vec3{data[0], data[1], data[2]} * (1.0f / SDL_STANDARD_GRAVITY);
}

bool GravitySensor::available() {
    return g_injected.has_value() || g_sensor != nullptr;
}

void GravitySensor::Inject(Vec3 value) {
    g_injected = value;
}

void GravitySensor::Reset() {
    g_injected.reset();
}

} // namespace engine
