#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

// Integer values are the ones templates use.
enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Resizes its own rect to the min or preferred size of its object's layout elements (a layout group's
// children, a text's lines), per axis. Unconstrained leaves the axis alone. Runs with the layout pass
// (see LayoutGroup), before its object's own group lays out the children.
class ContentSizeFitter final : public Behaviour {
public:
    FitMode horizontalFit() const { return m_horizontalFit; }
    void horizontalFit(FitMode value) { m_horizontalFit = value; }
    FitMode verticalFit() const { return m_verticalFit; }
    void verticalFit(FitMode value) { m_verticalFit = value; }

    // Applies the fit now.
    void SetLayout();

    void ReadFields(const TemplateFields& fields) override;

protected:
    void LateUpdate() override;

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

} // namespace engine
