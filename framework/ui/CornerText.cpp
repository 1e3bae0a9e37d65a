#include "framework/ui/CornerText.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

engine::Transform* ChildTransform(const engine::SceneObject& owner, size_t index) {
    engine::SceneObject* child = owner.GetChild(index);
    return child ? &child->transform() : nullptr;
}

} // namespace

void CornerText::OnPopulateMesh(engine::MeshBuilder& mesh) {
    Text::OnPopulateMesh(mesh);
    if (!image) image = engine::Ref<engine::Transform>(ChildTransform(owner(), 0));
    engine::Transform* closing = image.Get();
    if (!closing) return;
    // Quad k of the mesh is vertices 4k … 4k + 3: bottom-left, top-left, top-right, bottom-right.
    // A text of blanks has no quad: its decorations keep their places.
    const bool empty = text().empty();
    const bool placed = !empty && mesh.vertices.size() >= 4;
    const float half = static_cast<float>(fontSize() / 2);
    closing->localScale(empty ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 1});
    if (placed) closing->localPosition(mesh.vertices[mesh.vertices.size() - 1].position + engine::Vec3{half, 0, 0});
    if (owner().childCount() < 2) return;
    if (!image1) image1 = engine::Ref<engine::Transform>(ChildTransform(owner(), 1));
    engine::Transform* opening = image1.Get();
    if (!opening) return;
    opening->localScale(empty ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 1});
    if (placed) opening->localPosition(mesh.vertices[1].position - engine::Vec3{half, 0, 0});
}

} // namespace game
