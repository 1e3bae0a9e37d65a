#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// The corner notice of a new clue, a new question or a question update. It has a canvas of its own and
// is hidden by switching that canvas and its raycaster off rather than by deactivation; a canvas group
// on it (when the template has one) goes transparent and stops raycasts with them, since graphics under
// a switched-off nested canvas still draw with the canvas above.
// - While the pointer is over it, the input centre's btnClick runs its action; leaving clears that.
//   The click reaches it only through btnClick: its own click handler does nothing.
// - titleSprites and bottomSprites hold one picture per notice kind, indexed by the kind's number.
class UIDialogFixedItem : public UIButtonChoose {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GraphicRaycaster> canvasCaster;
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> texture;
    engine::Ref<engine::Image> titleTex;
    engine::Ref<engine::Image> timeFill;
    engine::Ref<engine::Image> bottom;
    std::vector<std::shared_ptr<engine::Sprite>> titleSprites;
    std::vector<std::shared_ptr<engine::Sprite>> bottomSprites;

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override {}

    // Switches the canvas and its raycaster together. Hidden under the pointer, it lets go of the
    // input centre's click, which would otherwise open the notebook at the next click anywhere.
    void SetShown(bool shown);
    bool IsShown() const;
    // The title and bottom pictures of notice kind `kind`, each at its native size. A kind without an
    // entry clears both pictures and returns false.
    bool ShowKindPictures(int kind);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    // Shown sizes of the pictures while they are missing, by kind.
    std::vector<engine::Vec2> m_titleSizes;
    std::vector<engine::Vec2> m_bottomSizes;
    bool m_hovered = false; // the input centre's click is this notice's
};

} // namespace game
