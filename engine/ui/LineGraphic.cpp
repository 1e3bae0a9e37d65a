/*
 * Draws a polyline as one quad per segment. The setters compare before they write and mark the
 * vertices dirty only on a real change; OnPopulateMesh then turns the current points into quads.
 * Template loading goes through the same setters.
 */
#include "engine/ui/LineGraphic.h"

#include <cmath>

#include "engine/assets/TemplateFields.h"

namespace engine {

// Both points start at the origin, so a new line draws nothing until one is moved.
LineGraphic::LineGraphic() : m_points(2) {
    raycastTarget(false);
}

void LineGraphic::positionCount(size_t count) {
    if (count == m_points.size()) return;
    // Added points coincide with the last one, so growing the list adds only zero-length segments
    // and the picture stays the same.
    const Vec3 fill = m_points.empty() ? Vec3{} : m_points.back();
    m_points.resize(count, fill);
    SetVerticesDirty();
}

Vec3 LineGraphic::GetPosition(size_t index) const {
    return index < m_points.size() ? m_points[index] : Vec3{};
}

void LineGraphic::SetPosition(size_t index, Vec3 point) {
    if (index >= m_points.size()) return;
    if (m_points[index] == point) return;
    m_points[index] = point;
    SetVerticesDirty();
}

void LineGraphic::width(float value) {
    if (value == m_width) return;
    m_width = value;
    SetVerticesDirty();
}

void LineGraphic::OnPopulateMesh(MeshBuilder& mesh) {
    const uint32_t rgba = color().ToRGBA32();
    const float half = m_width * 0.5f;
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Room for every segment at once: a collapsed line that grows keeps its buffers.
    const size_t segments = m_points.empty() ? 0 : m_points.size() - 1;
    mesh.vertices.reserve(4 * segments);
    mesh.indices.reserve(6 * segments);
    // Adding to i instead of subtracting from size() matters for an empty list, where size() - 1
    // would wrap around.
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const Vec3 a = m_points[i];
        const Vec3 b = m_points[i + 1];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        // Length is measured in x and y only, so points that differ just in z draw nothing. The
        // skip below also avoids a division by zero.
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0.0f) continue;
        // Along the segment by half a width at both ends, so the strips overlap at a bend.
        const float ux = dx / length * half;
        const float uy = dy / length * half;
        const Vec3 from{a.x - ux, a.y - uy, a.z};
        const Vec3 to{b.x + ux, b.y + uy, b.z};
        // (-uy, ux) is the half width turned a quarter left. From (0, 0) to (100, 0) at width 10
        // the corners are (-5, -5), (-5, 5), (105, 5) and (105, -5), in the order of uvs.
        const Vec3 corners[4] = {{from.x + uy, from.y - ux, from.z},
                                 {from.x - uy, from.y + ux, from.z},
                                 {to.x - uy, to.y + ux, to.z},
                                 {to.x + uy, to.y - ux, to.z}};
        mesh.AddQuad(corners, uvs, rgba);
    }
}

void LineGraphic::ReadFields(const TemplateFields& f) {
    Graphic::ReadFields(f);
    width(f.Float("width", m_width));
    const std::vector<float> coords = f.FloatList("positions");
    // Without an explicit count, a started triple makes a point: 4 numbers give (4 + 2) / 3 = 2
    // points.
    const int count = f.Int("positionCount", coords.empty() ? static_cast<int>(m_points.size())
                                                            : static_cast<int>((coords.size() + 2) / 3));
    positionCount(count > 0 ? static_cast<size_t>(count) : 0);
    for (size_t i = 0; i < m_points.size(); ++i) {
        auto at = [&](size_t k) { return k < coords.size() ? coords[k] : 0.0f; };
        // Points beyond the end of the list keep their position; one that is only partly listed
        // gets 0 for the rest.
        if (3 * i < coords.size()) SetPosition(i, {at(3 * i), at(3 * i + 1), at(3 * i + 2)});
    }
}

} // namespace engine
