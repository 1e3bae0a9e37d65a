/*
 * Runs the corner notice item: its visibility, its pictures for each kind and its click. Clicks do
 * not arrive at the item directly; while the pointer is over it, the item keeps a handler in the
 * input centre's btnClick, which runs the current action. SetShown therefore has to end a hover as
 * well as switch the canvas parts. ReadFields fills the picture lists and their fallback sizes,
 * which ShowKindPictures then indexes by kind.
 */
#include "stage/dialog/UIDialogFixedItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"

namespace game {

namespace {

// A list of pictures: each entry is a path, or {"sprite": path, "size": [w, h]} where size is what the
// picture is shown at while it is missing (a plain panel in its place).
void ReadSprites(const engine::TemplateFields& f, std::string_view key,
                 std::vector<std::shared_ptr<engine::Sprite>>& sprites, std::vector<engine::Vec2>& sizes) {
    // Both lists are emptied and refilled in step, so one index finds a picture and its fallback
    // size, and reading again replaces the old entries.
    sprites.clear();
    sizes.clear();
    for (const engine::TemplateFields& entry : f.FieldsList(key)) {
        sprites.push_back(entry.Sprite("sprite"));
        sizes.push_back(entry.Vec2("size", {100, 100}));
    }
}

void ShowSizedPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 missingSize) {
    if (!image) return;
    image->sprite(sprite);
    if (sprite)
        image->SetNativeSize();
    else if (engine::RectTransform* rect = image->owner().rectTransform())
        rect->sizeDelta(missingSize);
}

} // namespace

void UIDialogFixedItem::PointerEnter() {
    UIButtonChoose::PointerEnter();
    m_hovered = true;
    engine::Ref<UIDialogFixedItem> self(this);
    // action is looked up at the click, not here, so an action set during the hover is the one
    // that runs.
    InputCenter::Instance().btnClick = [self] {
        UIDialogFixedItem* item = self.Get();
        if (!item || !item->action) return;
        const std::function<void()> run = item->action; // the action may replace itself
        run();
    };
}

void UIDialogFixedItem::PointerExit() {
    UIButtonChoose::PointerExit();
    m_hovered = false;
    InputCenter::Instance().btnClick = nullptr;
}

void UIDialogFixedItem::SetShown(bool shown) {
    // Hiding the item under a resting pointer must release btnClick, or a later click would still
    // run the action of a notice that is no longer visible.
    if (!shown && m_hovered) PointerExit();
    if (engine::Canvas* c = canvas.Get()) c->enabled(shown);
    if (engine::GraphicRaycaster* caster = canvasCaster.Get()) caster->enabled(shown);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha(shown ? 1.0f : 0.0f);
        group->blocksRaycasts(shown);
    }
}

bool UIDialogFixedItem::ShowKindPictures(int kind) {
    // The kind must exist in both lists: with three titles and two bottoms, kind 2 is unknown and
    // both pictures are cleared. The negative test comes first because a cast to size_t would turn
    // -1 into a huge index.
    const bool known = kind >= 0 && static_cast<size_t>(kind) < titleSprites.size() &&
                       static_cast<size_t>(kind) < bottomSprites.size();
    if (!known) {
        if (engine::Image* title = titleTex.Get()) title->sprite(nullptr);
        if (engine::Image* back = bottom.Get()) back->sprite(nullptr);
        return false;
    }
    const auto sizeAt = [kind](const std::vector<engine::Vec2>& sizes) {
        return static_cast<size_t>(kind) < sizes.size() ? sizes[kind] : engine::Vec2{100, 100};
    };
    ShowSizedPicture(titleTex.Get(), titleSprites[kind], sizeAt(m_titleSizes));
    ShowSizedPicture(bottom.Get(), bottomSprites[kind], sizeAt(m_bottomSizes));
    return true;
}

bool UIDialogFixedItem::IsShown() const {
    const engine::Canvas* c = canvas.Get();
    // The canvas alone decides, so an item with no canvas bound reports false even after
    // SetShown(true).
    return c && c->enabled();
}

void UIDialogFixedItem::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    f.Bind("canvas", canvas);
    f.Bind("canvasCaster", canvasCaster);
    f.Bind("canvasGroup", canvasGroup);
    f.Bind("content", content);
    f.Bind("texture", texture);
    f.Bind("titleTex", titleTex);
    f.Bind("timeFill", timeFill);
    f.Bind("bottom", bottom);
    ReadSprites(f, "titleSprites", titleSprites, m_titleSizes);
    ReadSprites(f, "bottomSprites", bottomSprites, m_bottomSizes);
}

} // namespace game
