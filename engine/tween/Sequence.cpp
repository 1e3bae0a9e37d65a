#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Invariant.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {
double Seconds(float value) {
    return value >= 0.0f && std::isfinite(value) ? value : 0.0;
}
} // namespace

Sequence::Sequence() : Tween(0.0) {}

Sequence::~Sequence() = default;

Sequence& Sequence::Append(Tween& tween) {
    if (Add(m_duration, tween)) m_lastStart = m_items.back().start;
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Add(m_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    Add(Seconds(time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!RefuseSetting("AppendInterval")) m_duration += Seconds(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (RefuseSetting("PrependInterval")) return *this;
    const double shift = Seconds(seconds);
    for (Item& item : m_items)
        item.start += shift;
    m_lastStart += shift;
    m_duration += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(static_cast<float>(m_duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (RefuseSetting("InsertCallback")) return *this;
    Item item;
    item.start = Seconds(time);
    item.callback = std::move(callback);
    m_duration = std::max(m_duration, item.start);
    m_items.push_back(std::move(item));
    ReserveStops();
    return *this;
}

void Sequence::ReserveStops() {
    // Room for a start and an end per item, made while the sequence is built: its first tick, often in a
    // frame that otherwise allocates nothing, then fixes the timeline in place.
    if (m_stops.capacity() < 2 * m_items.size()) m_stops.reserve(std::max(2 * m_items.size(), 2 * m_stops.capacity()));
}

bool Sequence::Add(double start, Tween& tween) {
    if (RefuseSetting("Append")) return false;
    if (&tween == this || tween.m_parent || tween.m_locked || tween.m_killed) {
        Log::Warning("Sequence: only a fresh tween that has not started can be added; ignored");
        return false;
    }
    std::unique_ptr<Tween> owned = Tweens::detail::Unregister(tween);
    if (!owned) {
        Log::Warning("Sequence: the tween to add is not a live top-level tween; ignored");
        return false;
    }
    if (owned->m_loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        owned->m_loops = 1;
    }
    owned->m_parent = this;
    owned->m_paused = false;
    Reroot(*owned, m_root);
    Item item;
    item.start = start;
    m_duration = std::max(m_duration, start + owned->TotalTime());
    item.tween = std::move(owned);
    m_items.push_back(std::move(item));
    ReserveStops();
    return true;
}

void Sequence::Reroot(Tween& tween, Tween* root) {
    tween.m_root = root;
    if (auto* seq = dynamic_cast<Sequence*>(&tween))
        for (Item& item : seq->m_items)
            if (item.tween) Reroot(*item.tween, root);
}

void Sequence::CaptureStart() {
    m_stops.clear();
    for (const Item& item : m_items) {
        m_stops.push_back(item.start);
        if (item.tween) m_stops.push_back(item.start + item.tween->TotalTime());
    }
    std::sort(m_stops.begin(), m_stops.end());
    m_stops.erase(std::unique(m_stops.begin(), m_stops.end()), m_stops.end());
    // Every split point lies within the sequence: its items start at a finite time from 0 and the
    // duration covers each one's end. A point outside would make a seek step backwards or past the end.
    const double end = m_duration + 1e-6; // sums in another order may differ in the last bits
    const auto outside = [end](double stop) { return !(stop >= 0.0 && stop <= end); };
    if (!Invariant(std::none_of(m_stops.begin(), m_stops.end(), outside),
                   "Sequence: every split point lies within the sequence"))
        std::erase_if(m_stops, outside);
}

bool Sequence::SeekInner(double from, double to, bool fire) {
    // Move stop by stop, so that what happens at an earlier time is done before anything later.
    if (to >= from) {
        double at = from;
        for (double stop : m_stops) {
            if (stop <= at) continue;
            if (stop >= to) break;
            if (!StepForward(at, stop, fire)) return false;
            at = stop;
        }
        return StepForward(at, to, fire);
    }
    double at = from;
    for (auto it = m_stops.rbegin(); it != m_stops.rend(); ++it) {
        if (*it >= at) continue;
        if (*it <= to) break;
        if (!StepBackward(at, *it, fire)) return false;
        at = *it;
    }
    return StepBackward(at, to, fire);
}

bool Sequence::StepForward(double from, double to, bool fire) {
    const uint32_t epoch = Epoch();
    // NOTE: index, not iterators: the items cannot change once playing, but keep the walk plain.
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        if (!item.tween) {
            if (fire && from < item.start && item.start <= to && !Fire(item.callback, epoch)) return false;
            continue;
        }
        Tween& child = *item.tween;
        if (child.m_killed || item.start > to) continue;
        const double target = std::min(to - item.start, child.TotalTime());
        if (child.m_started && (child.m_full == target || child.m_complete)) continue;
        child.SeekTo(target, fire); // false when the child died in its own callback: skip it
        if (Changed(epoch)) return false;
    }
    return true;
}

bool Sequence::StepBackward(double from, double to, bool fire) {
    const uint32_t epoch = Epoch();
    for (size_t i = m_items.size(); i-- > 0;) {
        Item& item = m_items[i];
        if (!item.tween) {
            if (fire && to <= item.start && item.start < from && !Fire(item.callback, epoch)) return false;
            continue;
        }
        Tween& child = *item.tween;
        if (child.m_killed || !child.m_started) continue;
        const double target = std::clamp(to - item.start, 0.0, child.TotalTime());
        if (child.m_full == target && !child.m_complete) continue;
        child.SeekTo(target, false);
        if (Changed(epoch)) return false;
    }
    return true;
}

void Sequence::RewindInner() {
    for (size_t i = m_items.size(); i-- > 0;)
        if (m_items[i].tween && !m_items[i].tween->m_killed) m_items[i].tween->Rewind();
}

void Sequence::KillNested() {
    for (Item& item : m_items)
        if (item.tween && !item.tween->m_killed) {
            item.tween->m_killed = true;
            item.tween->KillNested();
        }
}

} // namespace engine
