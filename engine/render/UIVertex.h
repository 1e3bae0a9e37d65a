#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One vertex of a UI or sprite mesh, in the local space of the graphic that made it.
struct UIVertex {
    Vec3 position;
    Vec2 uv;
    uint32_t color = 0xffffffff; // RGBA bytes, straight alpha (Color::ToRGBA32)
};

// The mesh a graphic fills in OnPopulateMesh: vertices and triangle indices into them.
class MeshBuilder {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVertex(Vec3 p, Vec2 uv, uint32_t color) { vertices.push_back({p, uv, color}); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and their uvs.
    void AddQuad(const Vec3 corners[4], const Vec2 uvs[4], uint32_t color) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i)
            AddVertex(corners[i], uvs[i], color);
        AddTriangle(base, base + 1, base + 2);
        AddTriangle(base + 2, base + 3, base);
    }
    size_t vertexCount() const { return vertices.size(); }

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

} // namespace engine
