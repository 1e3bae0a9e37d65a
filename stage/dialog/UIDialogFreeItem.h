#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// A free dialog item: a caption or a picture placed anywhere on the screen by normalised coordinates,
// kept until it is closed. It also serves as the hint box outside the chat (ShowCustomDialogs).
class UIDialogFreeItem : public UIButtonChoose {
public:
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> texture;
    engine::Ref<engine::Image> bottom;
    engine::Vec2 position; // the normalised position it was last shown at
    std::string itemType;  // the item template it was made from ("DialogFreeItem", ...)

    // (x, y) in 0 … 1 with the centre at (0.5, 0.5), as an anchored position on the 1920×1080 canvas.
    static engine::Vec2 AnchoredPositionOf(float x, float y) { return {(x - 0.5f) * 1920.0f, (y - 0.5f) * 1080.0f}; }

    // Places the item at a normalised position and remembers it in `position`.
    void Place(float x, float y);

    // The hint box: shown at a normalised position with `text`; `action` becomes the input centre's
    // first event until ShutDownCustomDialogs.
    void ShowCustomDialogs(float pos_x, float pos_y, const std::string& text, std::function<void()> action);
    void ShutDownCustomDialogs();

    void PointerClick() override {}

    void ReadFields(const engine::TemplateFields& fields) override;
};

// Caption text as it is shown: "【" and "】" become a red emphasis.
std::string RedEmphasis(std::string text);

} // namespace game
