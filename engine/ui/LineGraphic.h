#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A polyline of a fixed number of points drawn as flat strips of `width` in its RectTransform's local
// space (canvas units under a canvas), in color(). The points live in place: SetPosition changes one
// and marks the mesh dirty, so points moved every frame reuse the same storage and the same mesh
// buffers. Segments of zero length draw nothing. A point index outside 0 … positionCount() − 1 is
// ignored.
// Template fields: "positionCount" (default 2), "width" (default 4), "positions" ([x, y, z, x, y, z, …],
// missing coordinates 0), and the Graphic fields. A line never catches the pointer unless
// "raycastTarget" is set.
class LineGraphic final : public Graphic {
public:
    LineGraphic();

    size_t positionCount() const { return m_points.size(); }
    // Resizes the point list (new points at the last point, or the origin); allocates only when it grows.
    void positionCount(size_t count);
    Vec3 GetPosition(size_t index) const;
    void SetPosition(size_t index, Vec3 point);
    float width() const { return m_width; }
    void width(float value);

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    std::vector<Vec3> m_points;
    float m_width = 4.0f;
};

} // namespace engine
