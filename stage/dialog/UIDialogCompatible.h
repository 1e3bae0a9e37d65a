#pragma once
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class SceneObject;
class TemplateFields;
class Text;
} // namespace engine

namespace game {

// The value dialog: a title and one or two values; the second may roll through random numbers before it
// settles. The next advance of a finished chat line closes it and moves the chat on.
// - SetContent(title, "", …) shows the title only; with b empty the one-value layout shows a, else the
//   two-value layout shows a and b. The values appear 0.6 s after the dialog opens.
// - A b of "min-max-final" (optionally inside one colour tag, "<color=#ff0000ff>10-20-15</color>") rolls
//   from one whole number in [min, max) to another in 0.2 s, then to final in 0.2 s, in the tag's colour.
//   With min ≥ max it settles on final without rolling. A b holding "-" that is not three whole numbers,
//   or a tag that does not close, shows as plain text (logged).
class UIDialogCompatible : public UIBase {
public:
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kValuesDelay = 0.3f;
    static constexpr float kValuesSeconds = 0.3f;
    static constexpr float kRollSeconds = 0.2f;

    // A rolling value read from b.
    struct Rolling {
        int min = 0, max = 0, final = 0;
        std::string tag; // "color=#ff0000ff", or empty
    };

    engine::Ref<engine::Text> titleContent;
    engine::Ref<engine::SceneObject> abRoot;
    engine::Ref<engine::SceneObject> aGo;
    engine::Ref<engine::Text> a_AContent;
    engine::Ref<engine::SceneObject> abGo;
    engine::Ref<engine::Text> ab_AContent;
    engine::Ref<engine::Text> ab_BContent;
    int res = 0;

    void SetContent(const std::string& title, const std::string& a, const std::string& b);
    // Reads "min-max-final", bare or inside one tag; false when b is not of that form.
    [[nodiscard]] static bool ParseRolling(const std::string& b, Rolling& out);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void ShowValues(const std::string& a, const std::string& b);
    void Roll(const Rolling& rolling);
    void ShowRes(const std::string& tag);
};

} // namespace game
