#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets the scale factor of the root canvas on its object, each time the canvas is laid out.
// - ConstantPixelSize: scaleFactor as given.
// - ScaleWithScreenSize, MatchWidthOrHeight: the screen-to-reference ratios of width and height are blended
//   in log2 space by matchWidthOrHeight (0 follows the width, 1 the height, 0.5 the geometric mean), so a
//   1920 × 1080 reference keeps its height on a wider screen with match 1.
// - Expand uses the smaller ratio (the whole reference fits), Shrink the larger (the reference fills).
// World-space canvases are not scaled.
class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode() const { return m_scaleMode; }
    void uiScaleMode(ScaleMode value) { m_scaleMode = value; }
    Vec2 referenceResolution() const { return m_referenceResolution; }
    void referenceResolution(Vec2 value);
    ScreenMatchMode screenMatchMode() const { return m_matchMode; }
    void screenMatchMode(ScreenMatchMode value) { m_matchMode = value; }
    float matchWidthOrHeight() const { return m_match; }
    void matchWidthOrHeight(float value) { m_match = Clamp01(value); }
    float scaleFactor() const { return m_scaleFactor; }
    void scaleFactor(float value);

    // The canvas scale this scaler gives for a screen of `screenSize` pixels.
    float ScaleFor(Vec2 screenSize) const;
    static float ScaleWithScreenSize(Vec2 screenSize, Vec2 reference, ScreenMatchMode mode, float match);

    void ReadFields(const TemplateFields& fields) override;

private:
    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    Vec2 m_referenceResolution{1920, 1080};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

} // namespace engine
