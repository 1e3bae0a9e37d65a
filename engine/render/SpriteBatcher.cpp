/*
 * Collects the UI meshes and quads of a pass into one vertex and one index array, groups them into
 * batches of equal state and draws each batch with one GL call. Begin resets the pass, Add and
 * AddQuad append geometry and pick its batch, and End puts the indices in batch order and submits
 * them. With m_damage set, the same path records hashes and bounds of the draws, and End draws
 * nothing. Joining a draw to an earlier batch must not change the picture, so bounds are kept for
 * each batch. The GL buffers belong to one context generation, which is compared before they are
 * used or deleted.
 */
#include "engine/render/SpriteBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Invariant.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Scales the top byte, the alpha, and keeps the colour bytes: 0x80ffffff at 0.5 gives 128 * 0.5 +
// 0.5 = 64.5, cut to 64, so 0x40ffffff.
uint32_t ScaleAlpha(uint32_t rgba, float alpha) {
    if (alpha >= 1.0f) return rgba;
    const uint32_t a = static_cast<uint32_t>(static_cast<float>(rgba >> 24) * Clamp01(alpha) + 0.5f);
    return (rgba & 0x00ffffffu) | (a << 24);
}

// Whether a draw through this material comes out as UI/Default's would (its tint and blend mode aside).
bool ShadesAsDefault(const Material* material) {
    // No material, or a material without a shader, counts as default; ApplyState then picks the
    // shader with DefaultShaderFor.
    if (!material) return true;
    const Shader* shader = material->shader().get();
    return !shader || shader == Material::DefaultUI()->shader().get() || shader->DrawsAsDefault(*material);
}

void ApplyBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (mode) {
    case BlendMode::Alpha:
        // Alpha has its own factors so that the target gathers coverage: a source alpha of 0.5
        // over an empty target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        // The alpha factors zero and one keep the target's alpha as it was, here and in the two
        // modes below.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Multiply:
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Screen:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Opaque:
        break;
    }
}

// The stencil holds how many nested masks cover a pixel, and a draw passes only where that count
// equals the value it compares with.
void ApplyStencil(const DrawState& s) {
    if (s.stencil == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    switch (s.stencil) {
    case StencilMode::Test:
        glStencilFunc(GL_EQUAL, s.stencilRef, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case StencilMode::Push:
        // Only pixels already inside the outer masks are raised, so nested masks intersect: with
        // ref 2, a pixel at 1 becomes 2 and a pixel at 0 stays 0.
        glStencilFunc(GL_EQUAL, s.stencilRef - 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        break;
    case StencilMode::Pop:
        // Lowers the pixels at ref by one, which undoes a push when the same shape is drawn again.
        glStencilFunc(GL_EQUAL, s.stencilRef, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        break;
    case StencilMode::Off:
        break;
    }
}

// Parameters are held as a Vec4, and the type the linked program reports decides how many
// components are sent, since GL rejects a glUniform call of the wrong type. Integers and booleans
// take x cut towards zero, so 2.9 sends 2. A type not listed is left as it is.
void SetUniform(const Shader::Uniform& u, Vec4 v) {
    switch (u.type) {
    case GL_FLOAT:
        glUniform1f(u.location, v.x);
        break;
    case GL_FLOAT_VEC2:
        glUniform2f(u.location, v.x, v.y);
        break;
    case GL_FLOAT_VEC3:
        glUniform3f(u.location, v.x, v.y, v.z);
        break;
    case GL_FLOAT_VEC4:
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
    case GL_INT:
    case GL_BOOL:
        glUniform1i(u.location, static_cast<int>(v.x));
        break;
    default:
        break;
    }
}

// An opaque picture at full alpha through the default shader blends to itself: it is drawn without
// blending, which gives the same pixels and spares reading the target (much of a software rasterizer's
// cost), and it hides whatever it is drawn over.
bool DrawsOpaque(const DrawState& state, bool opaqueVertices) {
    if (!ShadesAsDefault(state.material)) return false;
    const Material* material = state.material ? state.material : Material::DefaultUI().get();
    // The source alpha is the product of tint, vertex and texture alpha, so one factor below 1
    // lets the target show through. A draw without a texture samples white and counts as opaque.
    return material->blendMode() == BlendMode::Alpha && material->color().a >= 1.0f && opaqueVertices &&
           (!state.texture || state.texture->opaque());
}

// UI/Default, or its cheaper form that gives the same pixels (see Shader.h).
Shader* DefaultShaderFor(const DrawState& state, const Material& material) {
    static Shader* const tinted = Material::DefaultUI()->shader().get();
    static Shader* const plain = Shader::Find("UI/DefaultPlain").get();
    static Shader* const solid = Shader::Find("UI/DefaultSolid").get();
    const Color c = material.color();
    // Compared exactly, because even a tint of 0.999 needs the multiplication that only the tinted
    // shader does.
    if (c.r != 1.0f || c.g != 1.0f || c.b != 1.0f || c.a != 1.0f) return tinted;
    return state.texture ? plain : solid;
}

Shader::Behind BehindOf(const DrawState& state) {
    const Material* material = state.material;
    return material && material->shader() ? material->shader()->behind() : Shader::Behind::None;
}

// Material textures take the units from 1 up and stop before this one, so they cannot displace the
// copy.
constexpr int kGrabUnit = 7;

} // namespace

SpriteBatcher::~SpriteBatcher() {
    // Names made in an earlier context went with it, and the same numbers may belong to other
    // objects now, so nothing is deleted unless the generation still matches.
    if (!Renderer::ready() || m_generation != Renderer::contextGeneration()) return;
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    DeleteChain();
}

// Deletes the framebuffers only; the mipmap levels attached to them belong to the copy's texture.
void SpriteBatcher::DeleteChain() {
    if (m_chainCount > 0) glDeleteFramebuffers(m_chainCount, m_chainFbos);
    m_chainCount = 0;
}

// Gives the texture its smaller levels and a framebuffer for each, so that GrabBehind can blit
// into them. A 100 by 40 copy gets 50x20, 25x10, 12x5, 6x2 and 3x1, if kChainLevels allows five;
// the next height would be 0.
void SpriteBatcher::MakeChain(RenderTexture& grab) {
    DeleteChain();
    const GLuint tex = grab.texture()->glId();
    glBindTexture(GL_TEXTURE_2D, tex);
    int levels = 0;
    for (int w = grab.width() / 2, h = grab.height() / 2; levels < kChainLevels && w >= 1 && h >= 1; w /= 2, h /= 2)
        glTexImage2D(GL_TEXTURE_2D, ++levels, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The chain may end before 1x1. Without this limit the texture would be incomplete under a
    // mipmap filter and would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glGenFramebuffers(levels, m_chainFbos);
    for (int level = 1; level <= levels; ++level) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_chainFbos[level - 1]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, level);
    }
    m_chainCount = levels;
}

// Everything of a draw's state that reaches its pixels, hashed (the texture and materials by identity and
// version: their pixels and parameters are theirs to version).
uint64_t HashState(uint64_t h, const DrawState& state) {
    const Texture* texture = state.texture;
    // The address alone would miss a texture repainted in place. A null texture counts as version
    // 0.
    const uint64_t textureVersion = texture ? texture->contentVersion() : 0;
    h = HashBytes(h, &texture, sizeof texture);
    h = HashBytes(h, &textureVersion, sizeof textureVersion);
    const Material* material = state.material;
    h = HashBytes(h, &material, sizeof material);
    if (material) {
        const uint64_t version = material->version();
        h = HashBytes(h, &version, sizeof version);
        for (const Material::Property& p : material->properties()) {
            const Texture* t = p.texture.get();
            const uint64_t v = t ? t->contentVersion() : 0;
            h = HashBytes(h, &t, sizeof t);
            h = HashBytes(h, &v, sizeof v);
        }
    }
    // Gathered into an array of ints instead of hashing the struct's bytes, so no padding of
    // undefined content gets into the hash.
    const int fields[] = {state.scissor,    state.scissorX,  state.scissorY,
                          state.scissorW,   state.scissorH,  static_cast<int>(state.stencil),
                          state.stencilRef, state.colorWrite};
    return HashBytes(h, fields, sizeof fields);
}

// The screen box of projected points in a viewport, padded for filtering. A point behind the eye of a
// perspective camera makes it the whole viewport.
class SpriteBatcher::ScreenBox {
public:
    explicit ScreenBox(const Mat4& viewProjection) : m(viewProjection) {}
    void Add(Vec3 p) {
        // The fourth clip coordinate; the division by it below gives coordinates where the
        // viewport spans -1 to 1.
        const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
        // Written as a negation so that NaN is treated like a point behind the eye.
        if (!(w > 1e-6f)) {
            whole = true;
            return;
        }
        const float x = (m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3)) / w;
        const float y = (m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3)) / w;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Wholly beside the viewport (a box behind the eye, or of no real points, is not).
    bool OutsideViewport() const {
        // A box that received no usable point still has x0 at 1e30 and x1 at -1e30 and fails these
        // comparisons, so its draw is kept and not dropped.
        if (whole || !(x0 <= x1) || !(y0 <= y1)) return false;
        return x1 < -1.0f || x0 > 1.0f || y1 < -1.0f || y0 > 1.0f;
    }
    // Maps the box to target pixels, cut at the viewport's border and then padded. In a viewport
    // 200 wide at 0, a box from -0.5 to 0.25 covers 50 to 125 and comes out as 48 to 127.
    ScreenRect Pixels(const Rect& viewport) const {
        float l = x0, b = y0, r = x1, t = y1;
        if (whole || !(l <= r) || !(b <= t)) l = b = -1.0f, r = t = 1.0f;
        l = std::max(l, -1.0f), b = std::max(b, -1.0f), r = std::min(r, 1.0f), t = std::min(t, 1.0f);
        const auto px = [](float ndc, float origin, float size) { return origin + (ndc + 1.0f) * 0.5f * size; };
        // Two pixels of padding cover bilinear filtering and rounding.
        return {static_cast<int>(std::floor(px(l, viewport.x, viewport.width))) - 2,
                static_cast<int>(std::floor(px(b, viewport.y, viewport.height))) - 2,
                static_cast<int>(std::ceil(px(r, viewport.x, viewport.width))) + 2,
                static_cast<int>(std::ceil(px(t, viewport.y, viewport.height))) + 2};
    }

private:
    // Held by reference, so the matrix must outlive the box.
    const Mat4& m;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool whole = false;
};

void SpriteBatcher::Begin(const Mat4& viewProjection, Vec2 viewportSize) {
    m_viewProjection = viewProjection;
    // Used only for batch bounds, which are compared with one another, so it can start at 0, 0
    // wherever the pass lies in its target.
    m_passViewport = Rect{0, 0, viewportSize.x, viewportSize.y};
    // The state hash of each recorded draw starts from this one, so a camera move alters it even
    // when the vertices and state stay the same.
    m_passHash = HashBytes(kHashSeed, viewProjection.m, sizeof viewProjection.m);
    // Clearing keeps the storage, so a pass no larger than earlier ones need not allocate here.
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_runs.clear();
    m_joined = false;
    m_passStencil = false;
}

namespace {

bool WritesStencil(const DrawState& state) {
    return state.stencil == StencilMode::Push || state.stencil == StencilMode::Pop;
}

// How many batches back a draw looks for one to join: far enough for a list's rows, short enough that
// a frame of many batches does not pay for it on every draw.
constexpr size_t kJoinReach = 16;

} // namespace

// Returns the last batch if its state matches, else an earlier one the draw can join, else a new
// one. Joining an earlier batch moves the draw ahead of those in between, which is invisible only
// if it overlaps none of them. In a list of icon, text, icon, text, the second icon passes over
// the first text and joins the first batch; the second text then matches the last batch, so two
// batches draw the list. The reference holds only until another batch is pushed.
SpriteBatcher::Batch& SpriteBatcher::BatchFor(const DrawState& state, const ScreenRect& bounds, bool opaqueVertices) {
    const auto grown = [&](Batch& batch) -> Batch& {
        batch.bounds.Unite(bounds);
        // One translucent draw makes the whole batch blend, as the blend state is set once for it.
        batch.opaqueVertices = batch.opaqueVertices && opaqueVertices;
        return batch;
    };
    // A draw that reads the pixels behind it gets a batch of its own: its copy is taken just
    // before the batch draws, and a draw merged into it would be missing from that copy.
    const bool behind = BehindOf(state) != Shader::Behind::None;
    if (!behind && !m_batches.empty() && !m_batches.back().samplesBehind && m_batches.back().state == state)
        return grown(m_batches.back());
    // Draws that write the stencil, or write no colour, keep their place in the order.
    if (!behind && !WritesStencil(state) && state.colorWrite) {
        for (size_t i = m_batches.size(), looked = 0; i-- > 0 && looked < kJoinReach; ++looked) {
            Batch& batch = m_batches[i];
            // Nothing is moved across a stencil change or a copy of the target, as the result of
            // both depends on what was drawn before them.
            if (batch.samplesBehind || WritesStencil(batch.state)) break;
            // A translucent draw does not join an earlier opaque batch, which would then have to
            // blend; it may still find another batch further back.
            if (batch.state == state && (opaqueVertices || !batch.opaqueVertices)) {
                // The batch's indices now lie in more than one stretch, which End has to gather
                // before drawing.
                m_joined = true;
                return grown(batch);
            }
            // Tested after the join: overlapping the joined batch is harmless, since the draw
            // comes after its contents, but overlapping a batch it would jump over is not.
            if (batch.bounds.Overlaps(bounds)) break;
        }
    }
    m_batches.push_back({state, static_cast<uint32_t>(m_indices.size()), 0, opaqueVertices, behind, bounds});
    return m_batches.back();
}

// Appends a mesh's indices, shifted from the mesh's own numbering to the pass's: index 2 with base
// 8 becomes 10. The batch must be an element of m_batches, because its number is worked out from
// its address.
void SpriteBatcher::AddIndices(Batch& batch, const std::vector<uint32_t>& indices, uint32_t base) {
    const uint32_t first = static_cast<uint32_t>(m_indices.size());
    for (uint32_t index : indices)
        m_indices.push_back(base + index);
    const uint32_t count = static_cast<uint32_t>(indices.size());
    batch.indexCount += count;
    const uint32_t which = static_cast<uint32_t>(&batch - m_batches.data());
    // A run is a stretch of indices of one batch. It grows while the draws keep going to the same
    // batch, so GatherJoined has fewer pieces to copy.
    if (!m_runs.empty() && m_runs.back().batch == which && m_runs.back().firstIndex + m_runs.back().indexCount == first)
        m_runs.back().indexCount += count;
    else
        m_runs.push_back({which, first, count});
}

// Sorts the indices by batch and keeps the draw order within each. With runs of 6 for batches 0, 1
// and 0, batch 0 starts at 0 and batch 1 at 12, and the runs are copied to 0, 12 and 6.
void SpriteBatcher::GatherJoined() {
    uint32_t next = 0;
    for (Batch& batch : m_batches) {
        batch.firstIndex = next; // where its indices go; moved along as they are copied
        next += batch.indexCount;
    }
    m_gathered.resize(m_indices.size());
    for (const Run& run : m_runs) {
        Batch& batch = m_batches[run.batch];
        std::copy_n(m_indices.begin() + run.firstIndex, run.indexCount, m_gathered.begin() + batch.firstIndex);
        batch.firstIndex += run.indexCount;
    }
    // The copying moved each start to the end of its batch, 12 and 18 in that example; taking off
    // the counts 12 and 6 restores 0 and 12.
    for (Batch& batch : m_batches)
        batch.firstIndex -= batch.indexCount;
    // Swapped and not copied, so both arrays keep their storage for later passes.
    m_indices.swap(m_gathered);
}

// Appends a mesh in three steps: transform its vertices, test whether it can show, then give it a
// batch and indices. A dropped mesh only needs its vertices cut off again, since no index refers
// to them yet.
void SpriteBatcher::Add(const DrawState& state, const MeshBuilder& mesh, const Mat4& model, float alpha, const void* id,
                        uint32_t tag) {
    if (mesh.indices.empty()) return;
    const uint32_t count = static_cast<uint32_t>(mesh.vertices.size());
    // Checked before anything is stored: a bad index would reach another mesh's vertices or run
    // past the buffer.
    for (uint32_t index : mesh.indices)
        if (index >= count) {
            Log::Warning("SpriteBatcher: mesh index " + std::to_string(index) + " out of " + std::to_string(count) +
                         " vertices; mesh skipped");
            return;
        }
    const uint32_t base = static_cast<uint32_t>(m_vertices.size());
    // Grown by doubling: an exact reserve would reallocate on every frame whose total grows by a few
    // vertices, as a line typing in does.
    if (m_vertices.capacity() < m_vertices.size() + count)
        m_vertices.reserve(std::max<size_t>(m_vertices.size() + count, m_vertices.capacity() * 2));
    ScreenBox box(m_viewProjection);
    bool opaqueVertices = true;
    for (const UIVertex& v : mesh.vertices) {
        // The model matrix is applied here, so meshes with different matrices can share a batch
        // and one u_mvp.
        m_vertices.push_back({model.MultiplyPoint3x4(v.position), v.uv, ScaleAlpha(v.color, alpha)});
        box.Add(m_vertices.back().position);
        opaqueVertices = opaqueVertices && (m_vertices.back().color >> 24) == 255;
    }
    // Hidden comes last because it may take a number, which a mesh dropped by the first two tests
    // must not do. It comes before the clip test so that the numbering does not depend on the
    // clip.
    if (LeavesPixelsAlone(state, base) || box.OutsideViewport() || Hidden()) {
        m_vertices.resize(base);
        return;
    }
    // While recording, draws outside the clip are kept, so that they get their records too.
    if (!m_clip.empty() && !m_damage) {
        // Outside the clip the mesh draws nothing: dropping it spares the draw call and its state change.
        if (!box.Pixels(m_clipViewport).Overlaps(m_clip)) {
            m_vertices.resize(base);
            return;
        }
    }
    Batch& batch = BatchFor(state, box.Pixels(m_passViewport), opaqueVertices);
    AddIndices(batch, mesh.indices, base);
    if (m_damage) {
        m_sampledBehind = m_sampledBehind || batch.samplesBehind;
        // The mesh's indices are still the last ones in the array; GatherJoined moves them only in
        // End.
        const uint32_t firstIndex = static_cast<uint32_t>(m_indices.size() - mesh.indices.size());
        const ScreenRect covered = CoveredBy(state, base, firstIndex);
        if (!covered.empty()) m_damage->AddCover(covered);
        // Raised after CoveredBy, which tests this draw's own stencil mode itself and needs the
        // flag for the draws before it.
        m_passStencil = m_passStencil || state.stencil != StencilMode::Off;
        Record(state, base, firstIndex, box.Pixels(m_viewport), id, tag);
    }
}

// Tells whether a draw can be left out, and takes a number each time it gets as far as TakeNumber.
// It therefore has to be called once for a draw, in drawing order. A recording pass takes no
// numbers.
bool SpriteBatcher::Hidden() {
    return m_numbering && !m_damage && !TakeNumber();
}

// Returns the pixels that the draw just appended is sure to replace, or an empty rect as soon as a
// condition fails. Its vertices and indices must be the last in their arrays. Only an upright,
// opaque quad qualifies, and the result is rounded inwards, as claiming too few pixels is harmless
// while claiming one too many is not.
ScreenRect SpriteBatcher::CoveredBy(const DrawState& state, uint32_t firstVertex, uint32_t firstIndex) const {
    // A mask drawn earlier in the pass may still hold the stencil for what comes after.
    if (m_passStencil || state.stencil != StencilMode::Off || !state.colorWrite) return {};
    if (m_vertices.size() - firstVertex != 4 || m_indices.size() - firstIndex != 6) return {};
    if (BehindOf(state) != Shader::Behind::None) return {};
    bool opaqueVertices = true;
    for (size_t i = firstVertex; i < m_vertices.size(); ++i)
        opaqueVertices = opaqueVertices && (m_vertices[i].color >> 24) == 255;
    if (!DrawsOpaque(state, opaqueVertices)) return {};
    // The corners in viewport pixels.
    const Mat4& m = m_viewProjection;
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = m_vertices[firstVertex + i].position;
        const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
        if (!(w > 1e-6f)) return {};
        const float x = (m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3)) / w;
        const float y = (m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3)) / w;
        xs[i] = m_viewport.x + (x + 1.0f) * 0.5f * m_viewport.width;
        ys[i] = m_viewport.y + (y + 1.0f) * 0.5f * m_viewport.height;
    }
    const float x0 = std::min({xs[0], xs[1], xs[2], xs[3]}), x1 = std::max({xs[0], xs[1], xs[2], xs[3]});
    const float y0 = std::min({ys[0], ys[1], ys[2], ys[3]}), y1 = std::max({ys[0], ys[1], ys[2], ys[3]});
    // With sides of at least a pixel, a vertex within 0.01 of one edge cannot also be near the
    // opposite one, so the corner numbers below are unambiguous.
    if (!(x1 - x0 >= 1.0f) || !(y1 - y0 >= 1.0f)) return {};
    // Each vertex is a corner of the box, and all four corners are there: an upright rect.
    constexpr float kNear = 0.01f;
    int corner[4];
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = std::abs(xs[i] - x0) < kNear, right = std::abs(xs[i] - x1) < kNear;
        const bool bottom = std::abs(ys[i] - y0) < kNear, top = std::abs(ys[i] - y1) < kNear;
        if (!(left || right) || !(bottom || top)) return {};
        // Corners are numbered 0 bottom left, 1 bottom right, 2 top left and 3 top right; the bits
        // gathered in corners reach 0xf once all four are seen.
        corner[i] = (right ? 1 : 0) | (top ? 2 : 0);
        corners |= 1 << corner[i];
    }
    if (corners != 0xf) return {};
    // The two triangles split the rect along a diagonal: each leaves out one corner, and the two left
    // out are opposite.
    int leftOut[2];
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k)
            used |= 1 << corner[m_indices[firstIndex + t * 3 + k] - firstVertex];
        const int out = 0xf & ~used;
        // Corners 0, 1 and 3 set the bits 1011 and leave 0100, a single bit. More than one bit
        // left means the triangle repeats a corner and has no area.
        if (out == 0 || (out & (out - 1)) != 0) return {};
        leftOut[t] = out;
    }
    // 0x9 is corners 0 and 3, 0x6 corners 1 and 2, the two diagonals. Another pair, such as 0x3,
    // means the triangles overlap and leave part of the rect bare.
    if ((leftOut[0] | leftOut[1]) != 0x9 && (leftOut[0] | leftOut[1]) != 0x6) return {};
    // The pixels whose centres lie a quarter pixel inside the edges: float rounding and the rasterizer's
    // snapping move an edge far less than that. Edges far outside the viewport are brought to its border
    // first (a quad much larger than the screen would not fit an int).
    const auto inX = [&](float x) {
        return std::clamp(x, m_viewport.x - 1.0f, m_viewport.x + m_viewport.width + 1.0f);
    };
    const auto inY = [&](float y) {
        return std::clamp(y, m_viewport.y - 1.0f, m_viewport.y + m_viewport.height + 1.0f);
    };
    // The lower bounds are inclusive, the upper ones exclusive. Edges at 10 and 20 give ceil(9.75)
    // = 10 and floor(19.25) + 1 = 20, so pixels 10 to 19. A left edge at 10.4 gives 11, as the
    // centre at 10.5 is only 0.1 inside.
    ScreenRect r{static_cast<int>(std::ceil(inX(x0) - 0.25f)), static_cast<int>(std::ceil(inY(y0) - 0.25f)),
                 static_cast<int>(std::floor(inX(x1) - 0.75f)) + 1, static_cast<int>(std::floor(inY(y1) - 0.75f)) + 1};
    if (state.scissor) {
        r.x0 = std::max(r.x0, state.scissorX), r.y0 = std::max(r.y0, state.scissorY);
        r.x1 = std::min(r.x1, state.scissorX + state.scissorW), r.y1 = std::min(r.y1, state.scissorY + state.scissorH);
    }
    // The viewport is rounded inwards, so a border pixel it covers only in part is not claimed.
    r.x0 = std::max(r.x0, static_cast<int>(std::ceil(m_viewport.x)));
    r.y0 = std::max(r.y0, static_cast<int>(std::ceil(m_viewport.y)));
    r.x1 = std::min(r.x1, static_cast<int>(std::floor(m_viewport.x + m_viewport.width)));
    r.y1 = std::min(r.y1, static_cast<int>(std::floor(m_viewport.y + m_viewport.height)));
    return r.empty() ? ScreenRect{} : r;
}

// With default shading and alpha blending, a source alpha of 0 adds nothing and keeps the target
// whole. The vertices were already scaled by Add's alpha, so a mesh faded to 0 is dropped here.
// Draws using the stencil are kept, because an invisible mask still marks its shape.
bool SpriteBatcher::LeavesPixelsAlone(const DrawState& state, uint32_t firstVertex) const {
    if (state.stencil != StencilMode::Off || !ShadesAsDefault(state.material)) return false;
    if (state.material && state.material->blendMode() != BlendMode::Alpha) return false;
    for (size_t i = firstVertex; i < m_vertices.size(); ++i)
        if ((m_vertices[i].color >> 24) != 0) return false;
    return true;
}

// Describes the draw just appended to m_damage; its vertices and indices must still be the last in
// their arrays.
void SpriteBatcher::Record(const DrawState& state, uint32_t firstVertex, uint32_t firstIndex, ScreenRect bounds,
                           const void* id, uint32_t tag) {
    FrameDamage::Record record;
    record.id = id;
    record.tag = tag;
    const size_t count = m_vertices.size() - firstVertex;
    record.stateHash = HashState(m_passHash, state);
    // Continues from the state's hash, so it changes with either. The stored vertices are already
    // transformed and faded, so a new model matrix or alpha shows here too.
    record.hash = HashBytes(record.stateHash, m_vertices.data() + firstVertex, count * sizeof(UIVertex));
    record.bounds = bounds;
    // A draw of more than one quad records its triangles too, so that changing a few of them (a line
    // typing in one more glyph) redraws only where they lie.
    const size_t indexCount = m_indices.size() - firstIndex;
    // A single quad, 6 indices, is described by its bounds alone. Three glyph quads have 18
    // indices and give 6 pieces.
    if (indexCount > 6 && indexCount % 3 == 0) {
        // Read before the loop adds any piece, so the record names the range that its own
        // triangles will fill.
        record.firstPiece = m_damage->pieceCount();
        record.pieceCount = static_cast<uint32_t>(indexCount / 3);
        for (size_t i = firstIndex; i < m_indices.size(); i += 3) {
            FrameDamage::Piece piece;
            // Starts from the plain seed, so the same triangle hashes alike in any state; the
            // state is in the record's stateHash.
            piece.hash = kHashSeed;
            ScreenBox box(m_viewProjection);
            for (size_t k = i; k < i + 3; ++k) {
                const UIVertex& v = m_vertices[m_indices[k]];
                piece.hash = HashBytes(piece.hash, &v, sizeof v);
                box.Add(v.position);
            }
            piece.bounds = box.Pixels(m_viewport);
            m_damage->AddPiece(piece);
        }
    }
    m_damage->Add(record);
}

// Adds a quad whose corners are already transformed, given in the order of the uv rect's bottom
// left, top left, top right and bottom right. Of Add's tests for dropping a draw it makes only
// Hidden, first, so there are no vertices to take back. Its records carry no id and tag 0.
void SpriteBatcher::AddQuad(const DrawState& state, const Vec3 corners[4], Rect uv, uint32_t color) {
    if (Hidden()) return;
    const uint32_t base = static_cast<uint32_t>(m_vertices.size());
    m_vertices.push_back({corners[0], {uv.xMin(), uv.yMin()}, color});
    m_vertices.push_back({corners[1], {uv.xMin(), uv.yMax()}, color});
    m_vertices.push_back({corners[2], {uv.xMax(), uv.yMax()}, color});
    m_vertices.push_back({corners[3], {uv.xMax(), uv.yMin()}, color});
    ScreenBox box(m_viewProjection);
    for (int i = 0; i < 4; ++i)
        box.Add(corners[i]);
    // Both triangles share the diagonal between corners 0 and 2.
    static const std::vector<uint32_t> kQuad = {0, 1, 2, 2, 3, 0};
    AddIndices(BatchFor(state, box.Pixels(m_passViewport), (color >> 24) == 255), kQuad, base);
    if (m_damage) Record(state, base, static_cast<uint32_t>(m_indices.size() - 6), box.Pixels(m_viewport), nullptr, 0);
}

// Gathering has to come first, as each draw call reads one unbroken range of indices.
void SpriteBatcher::End() {
    if (m_joined) GatherJoined();
    if (Renderer::ready() && !m_batches.empty() && !m_damage) Submit();
}

void SpriteBatcher::EnsureBuffers() {
    // After a context change the old names are overwritten and not deleted, since they mean
    // nothing in the new context.
    if (m_vao && m_generation == Renderer::contextGeneration()) return;
    m_generation = Renderer::contextGeneration();
    // The new buffers have no storage yet; a capacity of 0 makes the next Upload allocate it.
    m_vboBytes = m_iboBytes = 0;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    // Bound before the attributes are described, because glVertexAttribPointer captures the buffer
    // bound at that moment. The index buffer's binding is stored in the vertex array itself.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
}

// Sets the program, blending, stencil, colour mask, scissor, uniforms and textures for one batch.
// Off states are set as explicitly as on states, because the previous batch's settings are still
// in force.
void SpriteBatcher::ApplyState(const DrawState& state, bool opaqueVertices) {
    Material* material = state.material ? state.material : Material::DefaultUI().get();
    const bool asDefault = ShadesAsDefault(state.material);
    Shader* shader = asDefault ? DefaultShaderFor(state, *material) : material->shader().get();
    // Only when neither the draw nor the material supplies a picture, as the cheaper shader does
    // not read one.
    if (shader && shader->untextured() && !state.texture && !material->GetTexture("_MainTex"))
        shader = shader->untextured();
    // Use binds the program that the glUniform calls below write to, and compiles it if needed, so
    // that FindUniform has something to find.
    if (!shader || !shader->Use()) return;
    ApplyBlend(DrawsOpaque(state, opaqueVertices) ? BlendMode::Opaque : material->blendMode());
    ApplyStencil(state);
    const GLboolean write = state.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    if (state.scissor && !m_clip.empty()) {
        // The draw's own scissor and the clip are intersected. If they do not meet, the size is
        // held at 0: glScissor rejects a negative size and would keep the previous box.
        const int x0 = std::max(state.scissorX, m_clip.x0), y0 = std::max(state.scissorY, m_clip.y0);
        const int x1 = std::min(state.scissorX + state.scissorW, m_clip.x1);
        const int y1 = std::min(state.scissorY + state.scissorH, m_clip.y1);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else if (state.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(state.scissorX, state.scissorY, state.scissorW, state.scissorH);
    } else if (!m_clip.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(m_clip.x0, m_clip.y0, m_clip.x1 - m_clip.x0, m_clip.y1 - m_clip.y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (const Shader::Uniform* u = shader->FindUniform("u_mvp"))
        glUniformMatrix4fv(u->location, 1, GL_FALSE, m_viewProjection.m);
    // A program keeps its uniforms between draws, so without this reset a tint from an earlier
    // material would carry over.
    if (const Shader::Uniform* u = shader->FindUniform("_Color"))
        SetUniform(*u, {1, 1, 1, 1}); // unless the material says
    glActiveTexture(GL_TEXTURE0);
    const Texture* main = state.texture && state.texture->glId() ? state.texture : Texture::White().get();
    glBindTexture(GL_TEXTURE_2D, main ? main->glId() : 0);
    // A material's own _MainTex, handled in the loop below, overrides this by pointing the sampler
    // at another unit.
    if (const Shader::Uniform* u = shader->FindUniform("_MainTex")) glUniform1i(u->location, 0);
    if (shader->behind() != Shader::Behind::None && m_grabbed >= 0 && m_grab[m_grabbed]) {
        glActiveTexture(GL_TEXTURE0 + kGrabUnit);
        glBindTexture(GL_TEXTURE_2D, m_grab[m_grabbed]->texture()->glId());
        if (const Shader::Uniform* u = shader->FindUniform("_GrabTex")) glUniform1i(u->location, kGrabUnit);
        if (const Shader::Uniform* u = shader->FindUniform("_GrabRect"))
            glUniform4f(u->location, static_cast<float>(m_grabRect[0]), static_cast<float>(m_grabRect[1]),
                        static_cast<float>(m_grabRect[2]), static_cast<float>(m_grabRect[3]));
    }
    // Units 1 to 6 are free for material textures, with 0 taken by the drawn texture and 7 by the
    // copy. Parameters the program does not use take no unit, and textures beyond the sixth are
    // skipped.
    int unit = 1;
    for (const Material::Property& p : material->properties()) {
        const Shader::Uniform* u = shader->FindUniform(p.name);
        if (!u) continue;
        if (p.kind != Material::Kind::Texture) {
            SetUniform(*u, p.value);
        } else if (unit < kGrabUnit) {
            const Texture* tex = p.texture && p.texture->glId() ? p.texture.get() : Texture::White().get();
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, tex ? tex->glId() : 0);
            glUniform1i(u->location, unit);
            ++unit;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Copies the target's viewport into a texture kept for reuse and notes which in m_grabbed: 0
// sharp, 1 chain, -1 if it could not be made. It must run directly before its batch draws, when
// the target holds what lies behind. The target is bound again at the end.
void SpriteBatcher::GrabBehind(bool chain) {
    GLint target = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Half of a viewport one pixel wide would be 0, so the size is held at 1 or more.
    const int width = std::max(chain ? viewport[2] / 2 : viewport[2], 1);
    const int height = std::max(chain ? viewport[3] / 2 : viewport[3], 1);
    std::shared_ptr<RenderTexture>& grab = m_grab[chain ? 1 : 0];
    if (!grab || grab->width() != width || grab->height() != height) {
        grab = RenderTexture::Create(width, height, false);
        if (!grab) {
            m_grabbed = -1;
            return;
        }
        glBindTexture(GL_TEXTURE_2D, grab->texture()->glId());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, chain ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (chain) MakeChain(*grab);
    }
    // The copy covers the whole viewport whatever the draw's scissor.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, grab->framebuffer());
    glBlitFramebuffer(viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3], 0, 0, width,
                      height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Each level is a linear blit of the one above (cheaper on a software rasterizer than
    // glGenerateMipmap, which it does on the calling thread).
    for (int level = 1; chain && level <= m_chainCount; ++level) {
        // Level 1 reads the copy itself, and level n reads the framebuffer at n - 2 and writes the
        // one at n - 1, so no blit reads the level it writes.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, level == 1 ? grab->framebuffer() : m_chainFbos[level - 2]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_chainFbos[level - 1]);
        // The size of the level being read. From a copy 100 wide, level 3 reads 100 >> 2 = 25 and
        // writes 12, the width MakeChain gave it.
        const int w = std::max(width >> (level - 1), 1), h = std::max(height >> (level - 1), 1);
        glBlitFramebuffer(0, 0, w, h, 0, 0, std::max(w / 2, 1), std::max(h / 2, 1), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    std::copy(viewport, viewport + 4, m_grabRect);
    m_grabbed = chain ? 1 : 0;
}

// Masks start from a clean stencil in each pass. It is cleared here, before a pass's first mask, and not
// at every pass's start: a clear outside the whole target is one more pass over the pixels for a
// software rasterizer, and most passes have no mask.
void SpriteBatcher::ClearStencil() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    ScreenRect r{viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    // Clears no more than the clip, outside which ApplyState lets nothing be drawn.
    if (!m_clip.empty()) {
        r.x0 = std::max(r.x0, m_clip.x0), r.y0 = std::max(r.y0, m_clip.y0);
        r.x1 = std::min(r.x1, m_clip.x1), r.y1 = std::min(r.y1, m_clip.y1);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, std::max(r.x1 - r.x0, 0), std::max(r.y1 - r.y0, 0));
    // glClear heeds both the scissor box and the stencil mask, so both are set beforehand; a
    // narrower mask would leave old bits standing.
    glStencilMask(0xff);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Writes a pass's data into the bound buffer, which keeps its storage between passes and grows by
// doubling: storage made anew for every pass is fresh memory for the driver each time (on a software
// rasterizer, page faults and heap churn on every frame).
void SpriteBatcher::Upload(unsigned target, const void* data, size_t bytes, size_t& capacity) {
    // A capacity of 1000 bytes grows to 2000 for 1200 bytes, and straight to 5000 for 5000. The
    // old contents are lost, which does no harm as the pass's data is written from the start of
    // the buffer.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void SpriteBatcher::Submit() {
    EnsureBuffers();
    glBindVertexArray(m_vao);
    // The vertex array does not restore this binding, and Upload writes to whichever buffer is
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    Upload(GL_ARRAY_BUFFER, m_vertices.data(), m_vertices.size() * sizeof(UIVertex), m_vboBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    Upload(GL_ELEMENT_ARRAY_BUFFER, m_indices.data(), m_indices.size() * sizeof(uint32_t), m_iboBytes);
    // Without a depth test the order of the batches alone decides what lies on top, and without
    // culling a mirrored quad still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    bool stencilClean = false;
    for (const Batch& batch : m_batches) {
        if (batch.indexCount == 0) continue;
        // A batch draws a range of this frame's indices, each naming one of its vertices (Add checks them).
        if (!Invariant(static_cast<size_t>(batch.firstIndex) + batch.indexCount <= m_indices.size(),
                       "SpriteBatcher: a batch's index range lies within the frame's indices"))
            continue;
        // The copy and the stencil clear both change the scissor, and the copy also texture
        // bindings, so they run before ApplyState sets the batch's own.
        if (batch.samplesBehind) GrabBehind(BehindOf(batch.state) == Shader::Behind::Chain);
        if (batch.state.stencil != StencilMode::Off && !stencilClean) {
            ClearStencil();
            stencilClean = true;
        }
        ApplyState(batch.state, batch.opaqueVertices);
        // With an index buffer bound, the last argument is an offset in bytes: a first index of 12
        // becomes 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++m_drawCalls;
    }
    m_submittedVertices += static_cast<int>(m_vertices.size());
    // Scissor and colour mask also limit glClear, so they are put back for whatever draws after
    // this pass.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Unbound so that a later index buffer binding does not alter this vertex array.
    glBindVertexArray(0);
}

} // namespace engine
