/*
 * Shows an item's tooltip after the pointer has rested on it. ShowHoverContent picks the target,
 * ShowContent fills in text and picture at once, and HoverUpdate counts the delay, switches the
 * tooltip on and moves the floating one. `hoverTarget` and `hoverTime` link these calls, and
 * HideContent resets both. The static functions turn pointer and viewport coordinates into canvas
 * units, 1920 wide, so that placing does not depend on the screen's resolution.
 */
#include "stage/dialog/UIHover.h"

#include <algorithm>

#include "apps/bookshelf/UIBookShelfItem.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/util/Extensions.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "stage/dialog/UIDialogFreeItem.h"

namespace game {

namespace {

template <typename T> T* ChildComponent(engine::SceneObject& parent, size_t index) {
    engine::SceneObject* child = parent.GetChild(index);
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace

void UIHover::Init() {
    UIBase::Init();
    if (engine::RectTransform* r = owner().rectTransform()) r->anchoredPosition({0, 0});
    InitHoverItem();
}

// Parts are found by child index: in HoverItem child 0 holds the text and child 1 the picture, in
// HoverFixedItem child 0 holds the text. Reordering a template's children would break this.
void UIHover::InitHoverItem() {
    if (engine::SceneObject* item = AddItem("HoverItem", nullptr, -1)) {
        hoverItem = engine::Ref<engine::SceneObject>(item);
        if (engine::RectTransform* r = item->rectTransform()) {
            // Positions are measured from the canvas's lower-left corner, as the pointer's are.
            r->anchorMin({0, 0});
            r->anchorMax({0, 0});
            // With the pivot at the top centre, the anchored position is the middle of the
            // tooltip's upper edge, which KeepOnScreen counts on.
            r->pivot({0.5f, 1.0f});
            hoverItemRect = engine::Ref<engine::RectTransform>(r);
        }
        hoverText = engine::Ref<engine::Text>(ChildComponent<engine::Text>(*item, 0));
        hoverImage = engine::Ref<engine::Image>(ChildComponent<engine::Image>(*item, 1));
        item->SetActive(false);
    }
    if (engine::SceneObject* fixed = AddItem("HoverFixedItem", nullptr, -1)) {
        hoverFixedItem = engine::Ref<engine::SceneObject>(fixed);
        hoverFixedItemRect = engine::Ref<engine::RectTransform>(fixed->rectTransform());
        hoverFixedItemCanvasGroup = engine::Ref<engine::CanvasGroup>(fixed->GetComponent<engine::CanvasGroup>());
        hoverFixedText = engine::Ref<engine::Text>(ChildComponent<engine::Text>(*fixed, 0));
        if (engine::CanvasGroup* group = hoverFixedItemCanvasGroup.Get()) group->alpha(0);
        fixed->SetActive(false);
    }
}

void UIHover::ShowHoverContent(UIItem* target) {
    if (!target)
        HideContent();
    else
        ShowContent(target);
}

void UIHover::HideContent() {
    hoverTime = 0;
    // Read before the reference is cleared, because the target's `hoverFixed` tells which tooltip
    // to switch off.
    UIItem* target = hoverTarget.Get();
    hoverTarget = nullptr;
    if (!target) return;
    engine::SceneObject* shown = target->hoverFixed ? hoverFixedItem.Get() : hoverItem.Get();
    if (shown && shown->activeSelf()) shown->SetActive(false);
    // Stops a fade still running and goes back to alpha 0, so the next fixed tooltip fades in from
    // nothing.
    if (engine::CanvasGroup* group = hoverFixedItemCanvasGroup.Get()) {
        engine::Tweens::Kill(*group);
        group->alpha(0);
    }
}

void UIHover::ShowContent(UIItem* target) {
    if (hoverTarget == target) return;
    hoverTarget = engine::Ref<UIItem>(target);
    if (target->hoverFixed) {
        // The fixed panel takes its text as it is, with neither wrapping nor red emphasis.
        if (engine::Text* text = hoverFixedText.Get()) text->text(target->hoverContent);
        return;
    }
    if (engine::Text* text = hoverText.Get()) {
        int lines = 0;
        // The emphasis first: its tags take no columns, while the brackets would.
        text->text(StringExtension::SplitByLength(RedEmphasis(target->hoverContent), 28, lines));
    }
    engine::Image* image = hoverImage.Get();
    if (!image) return;
    std::shared_ptr<engine::Sprite> picture;
    if (!target->hoverImage.empty()) {
        if (engine::Paths::SafeRelativePath(target->hoverImage))
            picture = ResourceManager::Instance().LoadUITexture(target->hoverImage);
        else
            engine::Log::Warning("UIHover: unsafe picture path '" + target->hoverImage + "' on " +
                                 target->owner().Path() + "; no picture");
    }
    image->sprite(picture);
    if (picture) image->SetNativeSize();
    // Switched off when there is no picture, so one from the previous target does not stay.
    image->owner().SetActive(picture != nullptr);
}

void UIHover::HoverUpdate() {
    UIItem* target = hoverTarget.Get();
    // An item with a picture but no text gets no tooltip.
    if (!target || target->hoverContent.empty()) return;
    // A screen that closes under the pointer sends its items no exit: their tooltip goes with them.
    if (!target->owner().activeInHierarchy()) {
        ShowHoverContent(nullptr);
        return;
    }
    // With frames of 0.0625 s the sum is 0.1875 after three and 0.25 after four, so the fourth
    // frame shows the tooltip.
    hoverTime += engine::Time::deltaTime();
    if (hoverTime > kDelaySeconds) {
        if (target->hoverFixed) {
            ShowFixedTooltip(*target);
        } else if (engine::SceneObject* item = hoverItem.Get(); item && !item->activeSelf()) {
            item->SetActive(true);
        }
        // Counting starts over, but the activeSelf checks skip a tooltip that is already on.
        hoverTime = 0;
    }
    // Runs during the delay too, so the tooltip is already in place when it appears.
    if (!target->hoverFixed) PlaceFloatingTooltip();
}

// The early return lets the rest run once per showing, so the fade is not restarted every 0.2 s
// and a clue item is told only once.
void UIHover::ShowFixedTooltip(UIItem& target) {
    engine::SceneObject* fixed = hoverFixedItem.Get();
    if (!fixed || fixed->activeSelf()) return;
    fixed->SetActive(true);
    if (engine::CanvasGroup* group = hoverFixedItemCanvasGroup.Get()) {
        engine::Tweens::Kill(*group);
        engine::Tweens::To(
            *group, [](engine::CanvasGroup& g) { return g.alpha(); },
            [](engine::CanvasGroup& g, float a) { g.alpha(a); }, 1.0f, kFixedFadeSeconds);
    }
    if (engine::RectTransform* r = hoverFixedItemRect.Get()) {
        r->anchoredPosition({target.hoverFixedRect.x, target.hoverFixedRect.y});
        r->sizeDelta(target.hoverFixedRect.size());
    }
    if (auto* token = dynamic_cast<UINoteBookClueItem*>(&target)) token->TooltipShown();
}

void UIHover::PlaceFloatingTooltip() {
    engine::RectTransform* r = hoverItemRect.Get();
    if (!r) return;
    const engine::Vec2 screen = engine::Application::screenSize();
    engine::Vec2 at = PointerTooltipPosition(engine::Input::mousePosition(), screen);
    // Over a shelf book the tooltip stands by the book, wherever the pointer (or the pad) is.
    const engine::Camera* cam = engine::Camera::main();
    if (const auto* book = dynamic_cast<const UIBookShelfItem*>(hoverTarget.Get()); book && cam) {
        const engine::Vec3 viewport = cam->WorldToViewportPoint(book->transform().position());
        // ShelfTooltipPosition measures from the centre, the anchors from the lower-left corner,
        // so half the canvas is added. On a 1920×1080 canvas (680, 0) becomes (1640, 540).
        at = ShelfTooltipPosition({viewport.x, viewport.y}) + CanvasSize(screen) * 0.5f;
    }
    r->anchoredPosition(KeepOnScreen(at, r->size(), CanvasSize(screen)));
}

engine::Vec2 UIHover::PointerTooltipPosition(engine::Vec2 pointer, engine::Vec2 screenSize) {
    // On a 1280×720 screen the scale is 1.5, so a pointer at (640, 360) gives (960 + 110, 540 -
    // 80) = (1070, 460). Width alone sets the scale, in step with CanvasSize; a zero width falls
    // back to 1.
    const float scale = screenSize.x > 0 ? 1920.0f / screenSize.x : 1.0f;
    return {pointer.x * scale + kPointerOffset.x, pointer.y * scale + kPointerOffset.y};
}

// Viewport point (0.9, 0.5) gives x = 0.4 × 1920 = 768, clamped to 680, and y = 0.
engine::Vec2 UIHover::ShelfTooltipPosition(engine::Vec2 viewport) {
    return {std::clamp((viewport.x - 0.5f) * 1920.0f, -680.0f, 680.0f),
            std::clamp((viewport.y - 0.5f) * 1080.0f, -250.0f, 250.0f)};
}

// A 300×200 tooltip at (1900, 100) on a 1920×1080 canvas moves to (1770, 200): half its width from
// the right edge, its full height above the bottom.
engine::Vec2 UIHover::KeepOnScreen(engine::Vec2 position, engine::Vec2 size, engine::Vec2 canvasSize) {
    // The right and bottom edges first, so a tooltip larger than the screen keeps its left and top.
    float x = std::max(std::min(position.x, canvasSize.x - size.x * 0.5f), size.x * 0.5f);
    float y = std::min(std::max(position.y, size.y), canvasSize.y);
    return {x, y};
}

// A 2560×1080 screen gives 1920×810. A zero or negative side has no usable aspect and gives
// 1920×1080.
engine::Vec2 UIHover::CanvasSize(engine::Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {1920, 1080};
    return {1920.0f, 1920.0f * screenSize.y / screenSize.x};
}

} // namespace game
