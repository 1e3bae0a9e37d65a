#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

void CanvasScaler::referenceResolution(Vec2 value) {
    // A zero or negative reference would divide by zero; keep the last good one.
    if (!(value.x > 0) || !(value.y > 0)) return;
    m_referenceResolution = value;
}

void CanvasScaler::scaleFactor(float value) {
    if (!(value > 0) || !std::isfinite(value)) return;
    m_scaleFactor = value;
}

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    if (!(screen.x > 0) || !(screen.y > 0) || !(reference.x > 0) || !(reference.y > 0)) return 1.0f;
    const float rw = screen.x / reference.x, rh = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand: return std::min(rw, rh);
    case ScreenMatchMode::Shrink: return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float logBlend = Lerp(std::log2(rw), std::log2(rh), Clamp01(match));
    return std::exp2(logBlend);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    return ScaleWithScreenSize(screenSize, m_referenceResolution, m_matchMode, m_match);
}

} // namespace engine
