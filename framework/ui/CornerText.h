#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace game {

// A text that keeps two decoration pictures glued to its ends: its first child after the last
// character, its second child (optional) before the first. An empty text scales both to 0.
class CornerText : public engine::Text {
public:
    engine::Ref<engine::Transform> image;  // the closing decoration: the first child
    engine::Ref<engine::Transform> image1; // the opening decoration: the second child

protected:
    void OnPopulateMesh(engine::MeshBuilder& mesh) override;
};

} // namespace game
