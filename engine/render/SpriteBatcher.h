#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/UIVertex.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

enum class StencilMode : uint8_t {
    Off,  // no stencil test
    Test, // draw where the stencil equals stencilRef
    Push, // where the stencil equals stencilRef - 1, increment it (a mask's shape)
    Pop,  // where the stencil equals stencilRef, decrement it (undoing a mask's shape)
};

// Everything that must match for two draws to share one GL draw call.
struct DrawState {
    const Texture* texture = nullptr; // nullptr: white
    Material* material = nullptr;     // nullptr: the default UI material
    bool scissor = false;
    int scissorX = 0, scissorY = 0, scissorW = 0, scissorH = 0; // target pixels, origin bottom-left
    StencilMode stencil = StencilMode::Off;
    int stencilRef = 0;
    bool colorWrite = true;
    bool operator==(const DrawState&) const = default;
};

// Gathers meshes into batches and submits them with one view-projection.
// - Vertices are transformed to world space on the CPU, so consecutive draws with an equal DrawState share
//   one draw call whatever their transforms.
// - A draw whose state differs from the last batch's joins an earlier batch of its state when it
//   overlaps nothing drawn after that batch (a row of buttons: the pictures in one batch, the labels in
//   another). Where draws do not overlap, their order changes no pixel; where they do, it is kept. A
//   join never crosses a draw that reads what is behind it or one that writes the stencil, and an
//   opaque batch takes only opaque draws (it is drawn unblended). Otherwise a state change starts a new
//   batch.
// - A mesh whose every vertex is fully transparent, drawn through the default shader with straight alpha
//   and no stencil, changes no pixel and is dropped (a full-screen image at alpha 0, kept for its clicks);
//   so is a mesh wholly outside the pass's viewport (an image moved off the screen).
// - End() submits to GL when a context is ready (and only builds the batches otherwise), then clears.
// - A draw whose shader reads what is behind it (Shader::Behind) is a batch of its own; before it draws,
//   the pass's viewport of the bound target is copied into a texture of the batcher's (at the size the
//   shader asks for), which the draw reads as _GrabTex.
class SpriteBatcher {
public:
    struct Batch {
        DrawState state;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        bool opaqueVertices = true; // every vertex colour of the batch has alpha 1
        bool samplesBehind = false; // its shader reads the target: drawn alone, after a copy of the target
        ScreenRect bounds;          // the pass's pixels its draws may touch (padded; the union of theirs)
    };

    SpriteBatcher() = default;
    ~SpriteBatcher();
    SpriteBatcher(const SpriteBatcher&) = delete;
    SpriteBatcher& operator=(const SpriteBatcher&) = delete;

    // `viewportSize`: the pixels the pass draws into (for telling which draws overlap).
    void Begin(const Mat4& viewProjection, Vec2 viewportSize);
    // Adds a mesh in `model` space; vertex alpha is multiplied by `alpha`. Bad indices drop the mesh (logged).
    // `id` and `tag` name the draw for Track (the graphic that draws it).
    void Add(const DrawState& state, const MeshBuilder& mesh, const Mat4& model, float alpha = 1.0f,
             const void* id = nullptr, uint32_t tag = 0);
    // Adds one quad already in world space: corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const DrawState& state, const Vec3 corners[4], Rect uv, uint32_t color);
    void End();

    // While set, each Add is recorded into `damage` with its bounds in the pixels of `viewport` (the
    // screen rect the pass draws into), and End builds the batches without submitting them.
    void Track(FrameDamage* damage, Rect viewport) {
        m_damage = damage;
        m_viewport = viewport;
    }
    // Submitted draws touch only the screen pixels of `clip` (intersected with a batch's own scissor), and
    // a mesh wholly outside it is dropped; `viewport` is the screen rect the pass draws into. An empty
    // rect draws everywhere.
    void Clip(ScreenRect clip, Rect viewport = {}) {
        m_clip = clip;
        m_clipViewport = viewport;
    }

    // Hides the first `count` draws of the frame's screen passes, which a later opaque draw covers wholly
    // within the frame's clip (FrameDamage::HiddenBefore); 0 shows them all. While numbering is on (the
    // screen's passes), draws are numbered as their damage records were, with TakeNumber for the
    // records that are not the batcher's draws (a camera's clear).
    void HideBefore(uint32_t count) {
        m_hiddenBefore = count;
        m_number = 0;
    }
    void Numbering(bool on) { m_numbering = on; }
    bool numbering() const { return m_numbering; }
    // Numbers one more draw; whether it shows.
    bool TakeNumber() { return m_number++ >= m_hiddenBefore; }

    // Whether a draw that reads what is behind it was tracked since the last call (which clears it). Such
    // a draw's pixels depend on everything under it, so its frame must be drawn whole.
    bool TakeSampledBehind() {
        const bool sampled = m_sampledBehind;
        m_sampledBehind = false;
        return sampled;
    }

    const std::vector<Batch>& batches() const { return m_batches; }
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    // Draw calls and vertices submitted since the last ResetStats.
    int drawCalls() const { return m_drawCalls; }
    int submittedVertices() const { return m_submittedVertices; }
    void ResetStats() {
        m_drawCalls = 0;
        m_submittedVertices = 0;
    }

private:
    class ScreenBox;
    // The batch a draw of `state` covering `bounds` goes into: the last one, an earlier one it may join,
    // or a new one.
    Batch& BatchFor(const DrawState& state, const ScreenRect& bounds, bool opaqueVertices);
    // Appends the indices of a draw (from `base` on) to `batch`.
    void AddIndices(Batch& batch, const std::vector<uint32_t>& indices, uint32_t base);
    // Lays each batch's indices out contiguously, in batch order, after draws joined earlier batches.
    void GatherJoined();
    // Records the draw of the vertices from `firstVertex` and the indices from `firstIndex`, covering
    // `bounds` in the tracked viewport, into m_damage.
    void Record(const DrawState& state, uint32_t firstVertex, uint32_t firstIndex, ScreenRect bounds, const void* id,
                uint32_t tag);
    bool LeavesPixelsAlone(const DrawState& state, uint32_t firstVertex) const;
    // Whether the draw just added from `firstVertex` is hidden under a later one (HideBefore).
    bool Hidden();
    // The pixels a one-quad draw from `firstVertex` fills with opaque colour in the tracked viewport;
    // empty when it is not such a draw (translucent, masked, turned or a shape other than a rect).
    ScreenRect CoveredBy(const DrawState& state, uint32_t firstVertex, uint32_t firstIndex) const;
    void Submit();
    void ClearStencil();
    void ApplyState(const DrawState& state, bool opaqueVertices);
    void EnsureBuffers();
    static void Upload(unsigned target, const void* data, size_t bytes, size_t& capacity);
    // Copies the bound target's viewport into the grab texture of `chain` (half size with mipmaps) or not.
    void GrabBehind(bool chain);
    // Gives the chain's new copy its mip levels and a framebuffer on each.
    void MakeChain(RenderTexture& grab);
    void DeleteChain();

    Mat4 m_viewProjection;
    std::vector<UIVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Batch> m_batches;
    // Each draw's indices, by batch, once a draw has joined an earlier batch (m_joined); GatherJoined
    // lays them out in m_gathered.
    struct Run {
        uint32_t batch, firstIndex, indexCount;
    };
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_gathered;
    bool m_joined = false;
    Rect m_passViewport;
    int m_drawCalls = 0;
    int m_submittedVertices = 0;
    uint32_t m_vao = 0, m_vbo = 0, m_ibo = 0;
    size_t m_vboBytes = 0, m_iboBytes = 0; // the buffers' storage
    uint64_t m_generation = 0;
    FrameDamage* m_damage = nullptr;
    Rect m_viewport;
    uint64_t m_passHash = 0;
    ScreenRect m_clip;
    Rect m_clipViewport;
    bool m_sampledBehind = false;
    bool m_passStencil = false; // a draw of the pass being built writes or tests the stencil
    bool m_numbering = false;
    uint32_t m_number = 0, m_hiddenBefore = 0;
    // The copies of what is behind (sharp, chain) and the viewport they were taken of.
    std::shared_ptr<RenderTexture> m_grab[2];
    // Framebuffers on mip levels 1.. of the chain's copy, each filled by a blit from the level above.
    static constexpr int kChainLevels = 5;
    uint32_t m_chainFbos[kChainLevels] = {};
    int m_chainCount = 0;
    int m_grabRect[4] = {0, 0, 1, 1};
    int m_grabbed = -1; // which copy the next sampling draw reads
};

} // namespace engine
