/*
 * Finds the screen rect that differs between two frames by pairing their recorded draws. A frame
 * runs Begin, then Add for each draw with its pieces and covers noted just before it, then
 * Compare, then Commit, which makes it the reference for the next one. Draws pair by id and tag
 * through a sorted key list, and the bounds of whatever fails to match are united.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

// std::less gives a total order even for pointers into unrelated objects, which plain < does not
// promise. The sort in Commit and the search in Compare must share this order.
bool KeyLess(const void* id, uint32_t tag, const void* otherId, uint32_t otherTag) {
    if (id != otherId) return std::less<const void*>()(id, otherId);
    return tag < otherTag;
}

} // namespace

// Pass an earlier result as `hash` to continue it over more data; a size of 0 returns it
// unchanged.
uint64_t HashBytes(uint64_t hash, const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

void FrameDamage::Begin(int width, int height) {
    m_width = width;
    m_height = height;
    m_current.clear();
    m_currentPieces.clear();
    m_covers.clear();
}

uint32_t FrameDamage::HiddenBefore(const ScreenRect& rect) const {
    if (rect.empty()) return 0;
    // Covers are stored in record order, so the first hit from the back hides the most. One cover
    // must hold the whole rect; two that only do so together do not count.
    for (size_t i = m_covers.size(); i-- > 0;) {
        const ScreenRect& c = m_covers[i].rect;
        if (c.x0 <= rect.x0 && c.y0 <= rect.y0 && c.x1 >= rect.x1 && c.y1 >= rect.y1) return m_covers[i].record;
    }
    return 0;
}

void FrameDamage::Add(const Record& record) {
    m_current.push_back(record);
}

ScreenRect FrameDamage::Compare() {
    const ScreenRect screen{0, 0, m_width, m_height};
    if (!m_valid || m_width != m_previousWidth || m_height != m_previousHeight) return screen;
    m_matched.assign(m_previous.size(), 0);
    ScreenRect damage;
    uint32_t lastMatched = 0;
    bool anyMatched = false;
    for (const Record& now : m_current) {
        const auto it =
            std::lower_bound(m_previousKeys.begin(), m_previousKeys.end(), now,
                             [](const Key& k, const Record& r) { return KeyLess(k.id, k.tag, r.id, r.tag); });
        // The first unmatched record of that identity: a draw that appears twice pairs up in order.
        auto found = it;
        while (found != m_previousKeys.end() && found->id == now.id && found->tag == now.tag && m_matched[found->index])
            ++found;
        if (found == m_previousKeys.end() || found->id != now.id || found->tag != now.tag) {
            damage.Unite(now.bounds); // a new draw
            continue;
        }
        const Record& before = m_previous[found->index];
        m_matched[found->index] = 1;
        // If a, b, c were drawn before and c, b, a now, all unchanged, c matches index 2; b (1)
        // and a (0) then fall below it and their bounds are redrawn.
        const bool inOrder = !anyMatched || found->index > lastMatched;
        if (before.hash == now.hash && before.bounds == now.bounds && inOrder) {
            lastMatched = found->index;
            anyMatched = true;
            continue;
        }
        // The same draw in its place with the same state: what differs is where its changed triangles lie.
        const bool piecewise =
            inOrder && before.stateHash == now.stateHash && before.pieceCount > 0 && now.pieceCount > 0;
        if (piecewise) {
            UniteChangedPieces(damage, before, now);
            continue;
        }
        damage.Unite(now.bounds);
        damage.Unite(before.bounds);
    }
    for (size_t i = 0; i < m_previous.size(); ++i)
        if (!m_matched[i]) damage.Unite(m_previous[i].bounds); // a draw that went away
    damage.x0 = std::max(damage.x0, 0), damage.y0 = std::max(damage.y0, 0);
    damage.x1 = std::min(damage.x1, m_width), damage.y1 = std::min(damage.y1, m_height);
    // Clipping a rect that lies wholly off the screen can turn it inside out; such a result
    // becomes the plain empty rect.
    return damage.empty() ? ScreenRect{} : damage;
}

void FrameDamage::UniteChangedPieces(ScreenRect& damage, const Record& before, const Record& now) const {
    // Gives null when a record names a piece beyond the end of the list. The sum is made in size_t
    // so it cannot wrap at 32 bits.
    const auto piece = [](const std::vector<Piece>& pieces, uint32_t first, uint32_t i) -> const Piece* {
        const size_t at = static_cast<size_t>(first) + i;
        return at < pieces.size() ? &pieces[at] : nullptr;
    };
    const uint32_t count = std::max(before.pieceCount, now.pieceCount);
    // Pieces pair by position, so one inserted in the middle is compared with its old successor,
    // and those after it shift too.
    for (uint32_t i = 0; i < count; ++i) {
        const Piece* old = i < before.pieceCount ? piece(m_previousPieces, before.firstPiece, i) : nullptr;
        const Piece* fresh = i < now.pieceCount ? piece(m_currentPieces, now.firstPiece, i) : nullptr;
        if (old && fresh && old->hash == fresh->hash && old->bounds == fresh->bounds) continue;
        if (old) damage.Unite(old->bounds);
        if (fresh) damage.Unite(fresh->bounds);
        // A piece named but not recorded: the whole draw, old and new.
        if ((i < before.pieceCount && !old) || (i < now.pieceCount && !fresh)) {
            damage.Unite(before.bounds);
            damage.Unite(now.bounds);
            return;
        }
    }
}

void FrameDamage::Commit() {
    // Swapping keeps both buffers' storage for reuse; the old reference lands in m_current and is
    // cleared.
    std::swap(m_previous, m_current);
    std::swap(m_previousPieces, m_currentPieces);
    m_current.clear();
    m_currentPieces.clear();
    m_previousKeys.clear();
    for (uint32_t i = 0; i < m_previous.size(); ++i)
        m_previousKeys.push_back({m_previous[i].id, m_previous[i].tag, i});
    // Stable, so repeated draws of one identity stay in drawing order and Compare pairs first with
    // first.
    std::stable_sort(m_previousKeys.begin(), m_previousKeys.end(),
                     [](const Key& a, const Key& b) { return KeyLess(a.id, a.tag, b.id, b.tag); });
    m_previousWidth = m_width;
    m_previousHeight = m_height;
    m_valid = true;
}

} // namespace engine
