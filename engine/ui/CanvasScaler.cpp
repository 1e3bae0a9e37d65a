/*
 * Computes a canvas scale from a fixed factor or from the screen-to-reference ratios, and reads
 * the settings from template fields through the setters, so templates meet the same checks as
 * code.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"

namespace engine {

void CanvasScaler::referenceResolution(Vec2 value) {
    // A zero or negative reference would divide by zero; keep the last good one.
    if (!(value.x > 0) || !(value.y > 0)) return;
    m_referenceResolution = value;
}

void CanvasScaler::scaleFactor(float value) {
    // The negated comparison refuses NaN along with zero and negatives; isfinite refuses infinity.
    // The old factor stays.
    if (!(value > 0) || !std::isfinite(value)) return;
    m_scaleFactor = value;
}

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // A screen or reference without area has no usable ratio, and log2 of 0 is minus infinity, so
    // the scale falls back to 1.
    if (!(screen.x > 0) || !(screen.y > 0) || !(reference.x > 0) || !(reference.y > 0)) return 1.0f;
    const float rw = screen.x / reference.x, rh = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand:
        return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
        return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // For ratios 2 and 1 with match 0.5, the logs 1 and 0 blend to 0.5, and exp2 gives about
    // 1.414, where a plain average would give 1.5.
    const float logBlend = Lerp(std::log2(rw), std::log2(rh), Clamp01(match));
    return std::exp2(logBlend);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    return ScaleWithScreenSize(screenSize, m_referenceResolution, m_matchMode, m_match);
}

namespace {
// The names stand in the order of the enumerators; keep both in step.
constexpr std::array<std::string_view, 2> kScaleModeNames = {"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::array<std::string_view, 3> kMatchModeNames = {"MatchWidthOrHeight", "Expand", "Shrink"};
} // namespace

void CanvasScaler::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    uiScaleMode(ReadEnum(f, "uiScaleMode", m_scaleMode, kScaleModeNames));
    referenceResolution(f.Vec2("referenceResolution", m_referenceResolution));
    screenMatchMode(ReadEnum(f, "screenMatchMode", m_matchMode, kMatchModeNames));
    matchWidthOrHeight(f.Float("matchWidthOrHeight", m_match));
    scaleFactor(f.Float("scaleFactor", m_scaleFactor));
}

} // namespace engine
