/*
 * Fills a feed row's two text components, bound from the template, with a post and its poster's
 * name.
 */
#include "stage/scenes/CH5BBSItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

void CH5BBSItem::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("content", content);
    f.Bind("name", name);
}

// Each text is set on its own, so an unbound one is skipped.
void CH5BBSItem::Inite(const std::string& contentText, const std::string& nameText) {
    if (engine::Text* text = content.Get()) text->text(contentText);
    if (engine::Text* text = name.Get()) text->text(nameText);
}

engine::RectTransform* CH5BBSItem::rect() {
    return owner().rectTransform();
}

} // namespace game
