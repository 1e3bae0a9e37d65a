/*
 * Turns an image's settings into the quads or triangle fan the canvas draws. Setters compare,
 * store and mark the mesh dirty; no geometry is built until GetMesh asks for it, and
 * OnPopulateMesh then picks one Populate method by type. Sliced images without a border fall back
 * to the simple quad, and filled ones go on to the radial fan only for a partial radial amount.
 * Radial fills are worked out in the unit square and mapped to position and uv together, so the
 * picture stays in place while it is cut. The fill origin depends on the fill method, so the
 * method has to be set first.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Maps a point of the unit square onto the rect and its uv onto the sprite's uv rect.
struct SquareMap {
    Rect rect;
    Rect uv;
    Vec3 Position(Vec2 p) const { return {rect.x + p.x * rect.width, rect.y + p.y * rect.height, 0}; }
    Vec2 Uv(Vec2 p) const { return {uv.x + p.x * uv.width, uv.y + p.y * uv.height}; }
};

// Corners run bottom-left, top-left, top-right, bottom-right, with the uvs in the same order. The
// tests pick vertices by this order: index 1 is the top-left and the last one the bottom-right.
void AddRectQuad(MeshBuilder& mesh, Rect r, Rect uv, uint32_t color) {
    const Vec3 corners[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    const Vec2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    mesh.AddQuad(corners, uvs, color);
}

// Where the ray from `c` at `degrees` leaves the unit square.
Vec2 SquareExit(Vec2 c, float degrees) {
    const float a = degrees * kDegToRad;
    const Vec2 d{std::cos(a), std::sin(a)};
    // The nearest side crossed wins. From (0.5, 0) at 45 degrees the right side is at t = 0.71 and
    // the top at t = 1.41, so the exit is (1, 0.5). The 1e-6 limits skip sides the ray runs along:
    // at 90 degrees the cosine is a tiny rounding error, and from a centre with x = 0 it could
    // otherwise give t = 0 and return the centre itself.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    const Vec2 p = c + d * t;
    return {Clamp01(p.x), Clamp01(p.y)};
}

// fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The fill at amount 1; PopulateRadial scales the sweep by the fill amount and applies the
// direction itself.
struct RadialSetup {
    Vec2 centre;
    float start = 0; // degrees, counter-clockwise from +x
    float sweep = 360;
};

// The pivot and start angle of each radial fill. A sector spans [lo, lo + sweep]; clockwise fills start at
// its high end and turn towards lo, counter-clockwise ones start at lo.
RadialSetup Radial(Image::FillMethod method, int origin, bool clockwise) {
    static constexpr Vec2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kCornerLow[4] = {0, 270, 180, 90};
    static constexpr Vec2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Angles may pass 360: Radial180 around the left edge spans 270 to 450, and a clockwise fill
    // starts at 450. Sine and cosine don't mind, and Wrap360 brings the corner angles back into
    // one turn.
    static constexpr float kEdgeLow[4] = {0, 270, 180, 90};
    static constexpr float kSideStart[4] = {270, 0, 90, 180};
    const int o = std::clamp(origin, 0, 3);
    switch (method) {
    case Image::FillMethod::Radial90:
        return {kCorners[o], clockwise ? kCornerLow[o] + 90 : kCornerLow[o], 90};
    case Image::FillMethod::Radial180:
        return {kEdges[o], clockwise ? kEdgeLow[o] + 180 : kEdgeLow[o], 180};
    default:
        return {{0.5f, 0.5f}, kSideStart[o], 360};
    }
}

} // namespace

// Compares the pointer only, so changes made inside the same Sprite object do not mark the mesh
// dirty here.
void Image::sprite(std::shared_ptr<Sprite> value) {
    if (value == m_sprite) return;
    m_sprite = std::move(value);
    SetVerticesDirty();
}

void Image::type(Type value) {
    if (value == m_type) return;
    m_type = value;
    SetVerticesDirty();
}

void Image::preserveAspect(bool value) {
    if (value == m_preserveAspect) return;
    m_preserveAspect = value;
    SetVerticesDirty();
}

void Image::fillCenter(bool value) {
    if (value == m_fillCenter) return;
    m_fillCenter = value;
    SetVerticesDirty();
}

void Image::fillMethod(FillMethod value) {
    if (value == m_fillMethod) return;
    m_fillMethod = value;
    // Must follow the assignment, since fillOrigin reads m_fillMethod for its limit. Origin 3
    // becomes 1 on a switch to Horizontal, and switching back to a radial method does not restore
    // it.
    fillOrigin(m_fillOrigin); // re-clamp for the new method
    SetVerticesDirty();
}

void Image::fillAmount(float value) {
    // Clamped before the comparison, so setting 3 on a full image changes nothing and causes no
    // rebuild.
    value = Clamp01(value);
    if (value == m_fillAmount) return;
    m_fillAmount = value;
    SetVerticesDirty();
}

void Image::fillClockwise(bool value) {
    if (value == m_fillClockwise) return;
    m_fillClockwise = value;
    SetVerticesDirty();
}

void Image::fillOrigin(int value) {
    const int maxOrigin = m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical ? 1 : 3;
    value = std::clamp(value, 0, maxOrigin);
    if (value == m_fillOrigin) return;
    m_fillOrigin = value;
    SetVerticesDirty();
}

Texture* Image::mainTexture() const {
    return m_sprite ? m_sprite->texture().get() : nullptr;
}

// A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 0.5. Without a sprite
// or canvas that side counts as 100, and a sprite value of zero or less gives 1 instead of a
// division by zero.
float Image::PixelScale() const {
    const float ppu = m_sprite ? m_sprite->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return ppu > 0 ? reference / ppu : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_sprite) return;
    // With both anchors on one point the parent's size no longer adds to the rect, so sizeDelta
    // alone is its size.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta(m_sprite->size() * PixelScale());
}

void Image::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect r = GetPixelAdjustedRect();
    switch (m_type) {
    case Type::Simple:
        PopulateSimple(mesh, r);
        break;
    case Type::Sliced:
    case Type::Tiled:
        PopulateSliced(mesh, r);
        break;
    case Type::Filled:
        PopulateFilled(mesh, r);
        break;
    }
}

void Image::PopulateSimple(MeshBuilder& mesh, Rect r) const {
    const Rect uv = m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    if (m_preserveAspect && m_sprite && m_sprite->size().x > 0 && m_sprite->size().y > 0 && r.width > 0 &&
        r.height > 0) {
        // Fit inside the rect, centred on the rect's pivot line as the sprite's own pivot would be.
        const float spriteAspect = m_sprite->size().x / m_sprite->size().y;
        const Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
        // A rect wider than the sprite keeps its height and loses width, otherwise the reverse. A
        // 200 × 100 sprite in a 100 × 100 rect has aspect 2, so the height becomes 50 and, with a
        // centred pivot, y moves up by 25.
        if (r.width / r.height > spriteAspect) {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    AddRectQuad(mesh, r, uv, color().ToRGBA32());
}

void Image::PopulateSliced(MeshBuilder& mesh, Rect r) const {
    if (!m_sprite || !m_sprite->hasBorder()) {
        PopulateSimple(mesh, r);
        return;
    }
    const Vec4 border = m_sprite->border();
    const float k = PixelScale();
    // Borders are in sprite pixels, ordered left, bottom, right, top. Only the positions take the
    // scale k; the uv cuts below use the raw pixels, so a shrunken corner still shows its whole
    // piece of the sprite.
    float left = border.x * k, bottom = border.y * k, right = border.z * k, top = border.w * k;
    // A rect smaller than its borders shrinks them evenly, so the corners never overlap.
    if (left + right > r.width && left + right > 0) {
        const float s = r.width / (left + right);
        left *= s, right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float s = r.height / (bottom + top);
        bottom *= s, top *= s;
    }
    const Rect uv = m_sprite->uvRect();
    const Vec2 texSize = m_sprite->texture() ? m_sprite->texture()->size() : Vec2{1, 1};
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Dividing by the texture's size, not the sprite's, gives the border in uv units: 10 pixels of
    // a 40-pixel texture are 0.25.
    const float us[4] = {uv.xMin(), uv.xMin() + border.x / texSize.x, uv.xMax() - border.z / texSize.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border.y / texSize.y, uv.yMax() - border.w / texSize.y, uv.yMax()};
    const uint32_t c = color().ToRGBA32();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !m_fillCenter) continue;
            // Drops empty cells, such as the left column of a sprite without a left border, or the
            // middle one when the borders were shrunk to fill the rect.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddRectQuad(mesh, {xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                        {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, c);
        }
}

void Image::PopulateFilled(MeshBuilder& mesh, Rect r) const {
    if (m_fillAmount <= 0.0f) return;
    const Rect uv = m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    const float f = m_fillAmount;
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        const bool horizontal = m_fillMethod == FillMethod::Horizontal;
        const bool fromFar = m_fillOrigin == 1;
        Rect part = r, partUv = uv;
        if (horizontal) {
            // The uv is cut by the same fraction as the rect, so the picture is cropped, not
            // squeezed. From the far side at 0.25, a rect from -50 to 50 keeps 25 to 50.
            part.width = r.width * f, partUv.width = uv.width * f;
            if (fromFar) part.x = r.xMax() - part.width, partUv.x = uv.xMax() - partUv.width;
        } else {
            part.height = r.height * f, partUv.height = uv.height * f;
            if (fromFar) part.y = r.yMax() - part.height, partUv.y = uv.yMax() - partUv.height;
        }
        AddRectQuad(mesh, part, partUv, color().ToRGBA32());
        return;
    }
    // A full Radial360 would start and end on the same edge; one quad covers the rect without a
    // fan.
    if (f >= 1.0f) {
        AddRectQuad(mesh, r, uv, color().ToRGBA32());
        return;
    }
    PopulateRadial(mesh, r, uv);
}

// A fan around the pivot point: the start edge, every square corner inside the sector in sweep order, and
// the end edge.
void Image::PopulateRadial(MeshBuilder& mesh, Rect r, Rect uv) const {
    const RadialSetup setup = Radial(m_fillMethod, m_fillOrigin, m_fillClockwise);
    const float dir = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = setup.sweep * m_fillAmount;
    // (sweep position, point): the start edge, at most the four corners, the end edge. A fixed array,
    // since a fill tween rebuilds this every frame.
    std::array<std::pair<float, Vec2>, 6> outline;
    uint32_t points = 0;
    outline[points++] = {0.0f, SquareExit(setup.centre, setup.start)};
    static constexpr Vec2 kSquare[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vec2 corner : kSquare) {
        const Vec2 d = corner - setup.centre;
        // Radial90 pivots on a corner, which has no direction from itself and is already the fan's
        // centre.
        if (d.Length() < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) * kRadToDeg;
        const float along = Wrap360((angle - setup.start) * dir);
        // Corners on the start or end edge are left out because SquareExit already returns those
        // points. For a clockwise half from the bottom, the corners lie at 45, 135, 225 and 315
        // along a sweep of 180, so the first two are kept.
        if (along > 1e-4f && along < sweep - 1e-4f) outline[points++] = {along, corner};
    }
    // kSquare is listed clockwise, so a counter-clockwise fill finds its corners in reverse. Slot
    // 0 holds the start edge and stays put; the end edge is appended after sorting.
    for (uint32_t i = 2; i < points; ++i) // at most four corners to order: an insertion sort
        for (uint32_t k = i; k > 1 && outline[k].first < outline[k - 1].first; --k)
            std::swap(outline[k], outline[k - 1]);
    outline[points++] = {sweep, SquareExit(setup.centre, setup.start + dir * sweep)};

    const SquareMap map{r, uv};
    const uint32_t c = color().ToRGBA32();
    // Indices count from the vertices already in the mesh, so the fan's centre need not be vertex
    // 0. Its outline follows directly after it.
    const uint32_t centre = static_cast<uint32_t>(mesh.vertices.size());
    mesh.AddVertex(map.Position(setup.centre), map.Uv(setup.centre), c);
    for (uint32_t i = 0; i < points; ++i)
        mesh.AddVertex(map.Position(outline[i].second), map.Uv(outline[i].second), c);
    for (uint32_t i = 1; i < points; ++i)
        mesh.AddTriangle(centre, centre + i, centre + i + 1);
}

namespace {
// Names stand in the order of the enumerators, and nothing else here ties a name to its value, so
// the two lists must change together.
constexpr std::array<std::string_view, 4> kTypeNames = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 5> kFillMethodNames = {"Horizontal", "Vertical", "Radial90", "Radial180",
                                                              "Radial360"};
} // namespace

// Goes through the setters, so template values get the same clamping and dirty marking as values
// set in code.
void Image::ReadFields(const TemplateFields& f) {
    Graphic::ReadFields(f);
    sprite(f.Sprite("sprite"));
    type(ReadEnum(f, "imageType", m_type, kTypeNames)); // "type" names the component itself
    preserveAspect(f.Bool("preserveAspect", m_preserveAspect));
    fillCenter(f.Bool("fillCenter", m_fillCenter));
    fillMethod(ReadEnum(f, "fillMethod", m_fillMethod, kFillMethodNames));
    fillAmount(f.Float("fillAmount", m_fillAmount));
    fillClockwise(f.Bool("fillClockwise", m_fillClockwise));
    fillOrigin(f.Int("fillOrigin", m_fillOrigin)); // after fillMethod, whose origins it is clamped to
}

} // namespace engine
