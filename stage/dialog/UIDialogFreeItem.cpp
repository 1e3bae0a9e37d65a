/*
 * Places and fills a free item, and turns caption brackets into colour tags. As a hint box it puts
 * its action in the input centre's single `firstEvent`; showing sets it and shutting down clears
 * it, so the two calls belong together.
 */
#include "stage/dialog/UIDialogFreeItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"

namespace game {

namespace {

// The search resumes past the inserted text, so a replacement that contains `from` is not matched
// again. `from` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// The two brackets are replaced independently, so an unpaired one leaves an unpaired tag.
std::string RedEmphasis(std::string text) {
    ReplaceAll(text, "【", "<color=#ff0000ff>");
    ReplaceAll(text, "】", "</color>");
    return text;
}

// (0.75, 0.5) gives the anchored position (480, 0). `position` is stored even without a rect
// transform.
void UIDialogFreeItem::Place(float x, float y) {
    if (engine::RectTransform* r = owner().rectTransform()) r->anchoredPosition(AnchoredPositionOf(x, y));
    position = {x, y};
}

void UIDialogFreeItem::ShowCustomDialogs(float pos_x, float pos_y, const std::string& text,
                                         std::function<void()> action) {
    owner().SetActive(true);
    Place(pos_x, pos_y);
    if (engine::Image* picture = texture.Get()) picture->enabled(false); // a hint is text only
    if (engine::Text* t = content.Get()) {
        t->owner().SetActive(true);
        t->text(text);
    }
    InputCenter::Instance().firstEvent = std::move(action);
}

void UIDialogFreeItem::ShutDownCustomDialogs() {
    owner().SetActive(false);
    InputCenter::Instance().firstEvent = nullptr;
}

void UIDialogFreeItem::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    f.Bind("content", content);
    f.Bind("texture", texture);
    f.Bind("bottom", bottom);
}

} // namespace game
