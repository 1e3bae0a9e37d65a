#include "framework/ui/UIButtonChooseGroup.h"

#include "engine/assets/TemplateFields.h"
#include "framework/ui/UIButtonChoose.h"

namespace game {

void UIButtonChooseGroup::OnTemplateReady() {
    // A group made hidden has its buttons before it is first shown.
    Awake();
}

void UIButtonChooseGroup::Awake() {
    for (size_t i = 0; i < choiseitems.size(); ++i)
        if (UIButtonChoose* button = choiseitems[i].Get()) {
            button->group(this);
            button->id = static_cast<int>(i) + 1;
        }
}

void UIButtonChooseGroup::Select(UIButtonChoose* item) {
    if (!item) return;
    // A snapshot: MouseExite may reach code that changes the group.
    const std::vector<engine::Ref<UIButtonChoose>> buttons = choiseitems;
    for (const engine::Ref<UIButtonChoose>& ref : buttons) {
        UIButtonChoose* other = ref.Get();
        if (!other || other == item || !other->isSelected) continue;
        other->isSelected = false;
        other->MouseExite();
    }
    item->isSelected = true;
}

void UIButtonChooseGroup::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.BindList("choiseitems", choiseitems);
}

} // namespace game
