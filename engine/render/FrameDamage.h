#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of screen pixels, origin bottom-left (GL's), x1 and y1 exclusive.
struct ScreenRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Grows to hold `r` as well (an empty rect adds nothing).
    void Unite(const ScreenRect& r) {
        if (r.empty()) return;
        if (empty()) {
            *this = r;
            return;
        }
        x0 = x0 < r.x0 ? x0 : r.x0, y0 = y0 < r.y0 ? y0 : r.y0;
        x1 = x1 > r.x1 ? x1 : r.x1, y1 = y1 > r.y1 ? y1 : r.y1;
    }
    bool operator==(const ScreenRect&) const = default;
};

// Which part of the screen a frame must redraw, found by comparing what it draws with what the last
// drawn frame drew. Each draw is recorded as an identity (the graphic, or camera, that drew it, with a
// tag for a second draw of the same one), a hash of everything that reaches its pixels (vertices, uv,
// colours, texture, material, clip, stencil) and its screen bounds.
// A pixel outside every changed, added, removed or reordered draw's old and new bounds is covered by
// the same draws in the same order as before, so it keeps its colour: only the union of those bounds
// needs drawing. A draw of many triangles can also record each triangle (its hash and bounds): when such
// a draw changes but its state does not, only its triangles that differ, appear or go away need drawing,
// so a line that types one more glyph redraws that glyph. The comparison allocates nothing once the
// record lists have grown to the frame's size.
class FrameDamage {
public:
    // One triangle of a draw.
    struct Piece {
        uint64_t hash = 0;
        ScreenRect bounds;
    };
    struct Record {
        const void* id = nullptr;
        uint32_t tag = 0;
        uint64_t hash = 0;
        ScreenRect bounds;
        // What reaches the pixels besides the vertices (texture, material, clip, the pass's projection).
        uint64_t stateHash = 0;
        // The draw's triangles among the frame's pieces; none: only the whole draw is compared.
        uint32_t firstPiece = 0, pieceCount = 0;
    };

    // An opaque draw that hides every pixel of `rect` drawn before it; `record` is its place in the frame.
    struct Cover {
        uint32_t record = 0;
        ScreenRect rect;
    };

    // Starts recording a frame on a screen of `width` × `height` pixels.
    void Begin(int width, int height);
    void Add(const Record& record);
    // Adds a triangle for the next Add; `pieceCount()` before the first is that record's `firstPiece`.
    void AddPiece(const Piece& piece) { m_currentPieces.push_back(piece); }
    uint32_t pieceCount() const { return static_cast<uint32_t>(m_currentPieces.size()); }
    // Notes that the next Add draws opaque pixels over all of `rect`.
    void AddCover(const ScreenRect& rect) { m_covers.push_back({static_cast<uint32_t>(m_current.size()), rect}); }
    // How many of the recorded frame's first records draw nothing that shows within `rect`: those before
    // the last draw that covers all of it (0 when none does).
    uint32_t HiddenBefore(const ScreenRect& rect) const;
    // Compares the recorded frame with the last committed one: the rect to redraw (empty when nothing
    // changed), the whole screen after Invalidate or a change of size.
    ScreenRect Compare();
    // The recorded frame is now on the screen.
    void Commit();
    // The screen's contents are unknown (first frame, expose, a lost buffer): the next frame draws it all.
    void Invalidate() { m_valid = false; }

private:
    struct Key {
        const void* id;
        uint32_t tag;
        uint32_t index;
    };
    // The old and new bounds of the triangles that differ between two records of one draw.
    void UniteChangedPieces(ScreenRect& damage, const Record& before, const Record& now) const;

    std::vector<Record> m_previous, m_current;
    std::vector<Piece> m_previousPieces, m_currentPieces;
    std::vector<Cover> m_covers;
    std::vector<Key> m_previousKeys;
    std::vector<uint8_t> m_matched;
    int m_width = 0, m_height = 0;
    int m_previousWidth = -1, m_previousHeight = -1;
    bool m_valid = false;
};

// Mixes `bytes` into a 64-bit FNV-1a hash.
uint64_t HashBytes(uint64_t hash, const void* bytes, size_t size);
inline constexpr uint64_t kHashSeed = 1469598103934665603ull;

} // namespace engine
