#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIItem.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

namespace game {

// The tooltip window: a floating tooltip that follows the pointer, and a fixed panel that an item places
// itself (UIItem::hoverFixed and hoverFixedRect).
// - ShowHoverContent(item) makes the item the target; its tooltip appears once the pointer has stayed
//   kDelaySeconds (0.2 s). ShowHoverContent(nullptr) hides it at once.
// - The floating tooltip hangs from its top centre, kPointerOffset from the pointer, and is kept on the
//   screen: near the right or bottom edge it moves in, never further right than the offset.
// - Floating text is wrapped every 28 columns and shows "【…】" in red.
// - Both tooltips are built once at Init and reused; without a target the update does nothing, and a
//   target hidden since (its screen closed under the pointer) hides its tooltip.
class UIHover : public UIBase {
public:
    static constexpr float kDelaySeconds = 0.2f;
    static constexpr float kFixedFadeSeconds = 0.1f;
    static constexpr engine::Vec2 kPointerOffset{110, -80};

    engine::Ref<engine::SceneObject> hoverItem;
    engine::Ref<engine::RectTransform> hoverItemRect;
    engine::Ref<engine::Text> hoverText;
    engine::Ref<engine::Image> hoverImage;
    engine::Ref<engine::SceneObject> hoverFixedItem;
    engine::Ref<engine::RectTransform> hoverFixedItemRect;
    engine::Ref<engine::CanvasGroup> hoverFixedItemCanvasGroup;
    engine::Ref<engine::Text> hoverFixedText;
    engine::Ref<UIItem> hoverTarget;
    float hoverTime = 0.0f;

    void Init() override;
    void InitHoverItem();

    void ShowHoverContent(UIItem* target);
    void HideContent();
    void ShowContent(UIItem* target);
    // Run every frame by the per-frame hub.
    void HoverUpdate();

    // Where the floating tooltip goes for a pointer at `pointer` (screen pixels, origin bottom-left), in
    // canvas units from the canvas's lower-left corner, before it is kept on the screen.
    static engine::Vec2 PointerTooltipPosition(engine::Vec2 pointer, engine::Vec2 screenSize);
    // Where it goes over a bookshelf item seen at viewport point `viewport`: from the centre, within
    // ±680 × ±250.
    static engine::Vec2 ShelfTooltipPosition(engine::Vec2 viewport);
    // Moves a tooltip of `size` hanging from `position` (its top centre) inside a canvas of `canvasSize`.
    static engine::Vec2 KeepOnScreen(engine::Vec2 position, engine::Vec2 size, engine::Vec2 canvasSize);

private:
    // A new notebook clue whose tooltip shows is new no more.
    void ShowFixedTooltip(UIItem& target);
    void PlaceFloatingTooltip();
    // The canvas in reference units: 1920 wide, as tall as the screen's aspect makes it.
    static engine::Vec2 CanvasSize(engine::Vec2 screenSize);
};

} // namespace game
