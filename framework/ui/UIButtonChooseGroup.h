#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace game {

class UIButtonChoose;

// A radio group of buttons: selecting one deselects the others (resting picture, lowered).
// At creation (also of a hidden template copy) every listed button joins the group with its 1-based
// number as id.
class UIButtonChooseGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<UIButtonChoose>> choiseitems;

    void Select(UIButtonChoose* item);

    void Awake() override;
    void OnTemplateReady() override;
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
