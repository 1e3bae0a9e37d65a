/*
 * Fills one floor from a post and stacks it under the floor before it, using the running height
 * its caller passes from floor to floor.
 */
#include "apps/forum/UIBBSDetialItem.h"

#include "apps/forum/BBSThread.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/Extensions.h"

namespace game {

void UIBBSDetialItem::InitData(const data::BBSFormData& formdata, int floorNumber, float& h) {
    owner().name("Floor" + std::to_string(floorNumber)); // floors are found by their number
    if (engine::Text* t = name.Get()) t->text(formdata.title());
    if (engine::Text* t = floor.Get()) t->text(std::to_string(floorNumber) + "#");
    int lines = 0;
    // SplitByLength also sets lines, which PostHeight needs, so the wrapping comes before the
    // sizing.
    const std::string wrapped = StringExtension::SplitByLength(formdata.content(), BBSThread::kWrapUnits, lines);
    if (engine::Text* t = postcontent.Get()) t->text(wrapped);
    const float height = BBSThread::PostHeight(lines);
    if (engine::RectTransform* r = rect()) {
        r->sizeDelta({0, height});
        r->anchoredPosition({0, h});
    }
    // Lowered only after the floor is placed. A floor of six lines starting at -425 stays there
    // and is 400 + 2 * 65 = 530 high, so the next starts at -955.
    h -= height;
}

void UIBBSDetialItem::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("portrait", portrait);
    f.Bind("name", name);
    f.Bind("postcontent", postcontent);
    f.Bind("floor", floor);
}

} // namespace game
