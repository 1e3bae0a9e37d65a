#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class TemplateFields;
class Text;
} // namespace engine

namespace game {

// One row of the forum feed: the post's text and the poster's name.
class CH5BBSItem : public engine::Behaviour {
public:
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Text> name;

    void Inite(const std::string& contentText, const std::string& nameText);
    // The row's rectangle (its own object's).
    engine::RectTransform* rect();

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
