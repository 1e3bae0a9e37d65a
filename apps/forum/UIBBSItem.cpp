/*
 * Shows one thread record as a clickable row and hands that record to BBSManager when the row is
 * clicked. InitData must come first, because the click needs the record it stores.
 */
#include "apps/forum/UIBBSItem.h"

#include "apps/forum/BBSManager.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void UIBBSItem::InitData(std::shared_ptr<data::BBSList> item) {
    listItem = std::move(item);
    // A null record is still stored, so a row used again loses its old thread and a click on it
    // opens nothing.
    if (!listItem) return;
    owner().name("Thread" + std::to_string(listItem->id())); // rows are found by their thread
    if (engine::Text* t = title.Get()) t->text(listItem->title());
    if (engine::Text* t = writer.Get()) t->text(listItem->writer());
    if (engine::Text* t = postTime.Get()) t->text(listItem->posttime());
}

void UIBBSItem::SetNew(bool isnew) {
    if (engine::SceneObject* mark = newitem.Get()) mark->SetActive(isnew);
    if (isnew) owner().SetAsLastSibling();
}

void UIBBSItem::PointerClick() {
    UIItem::PointerClick();
    // This hides only the picture and changes no history; UIBBSList works out the mark afresh from
    // the history at its next load.
    if (engine::SceneObject* mark = newitem.Get()) mark->SetActive(false);
    if (!listItem) return;
    const engine::Text* t = title.Get();
    BBSManager::Instance().ShowBBSDetial(listItem, t ? t->text() : listItem->title());
}

void UIBBSItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("title", title);
    f.Bind("writer", writer);
    f.Bind("postTime", postTime);
    f.Bind("newImage", newImage);
    f.Bind("newitem", newitem);
}

} // namespace game
