#include "engine/routine/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <vector>

#include "engine/app/Time.h"
#include "engine/core/Invariant.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct Entry {
    uint64_t id = 0;
    Ref<SceneObject> host;
    const SceneObject* hostKey = nullptr; // identity for StopAll, valid only while host lives
    Routine::Handle handle;
    bool stopOnDisable = false;
    bool stopped = false;
};

std::vector<Entry> g_entries;
uint64_t g_nextId = 0;
bool g_ticking = false;

constexpr double kTimeEpsilon = 1e-6;

Routine::promise_type& Leaf(Routine::promise_type& top) {
    Routine::promise_type* p = &top;
    while (p->child)
        p = p->child;
    return *p;
}

// Stopped entries are freed and removed only between phases: a resumed routine may start others, and
// the phase walks the list by index.
bool BetweenPhases(const char* what) {
    return Invariant(!g_ticking, what);
}

bool WaitOver(const Routine::promise_type& p) {
    if (Time::frameCount() <= p.startFrame) return false; // never in the frame the wait began
    switch (p.wait) {
    case Routine::WaitKind::None:
        return true;
    case Routine::WaitKind::ScaledTime:
        return Time::timeAsDouble() + kTimeEpsilon >= p.target;
    case Routine::WaitKind::RealTime:
        return Time::unscaledTimeAsDouble() + kTimeEpsilon >= p.target;
    case Routine::WaitKind::Frames:
        return static_cast<double>(Time::frameCount()) >= p.target;
    case Routine::WaitKind::Until:
        return !p.until || p.until();
    case Routine::WaitKind::Child:
        return false; // the child resumes its parent when it ends
    }
    return true;
}

// Frees the frames of stopped routines. Destroying a frame runs its locals' destructors, which may start
// or stop routines and so grow the list: walk by index, and take each handle out before destroying it.
void FreeStopped() {
    if (!BetweenPhases("Routines: frames are freed between phases")) return;
    for (size_t i = 0; i < g_entries.size(); ++i) {
        if (!g_entries[i].stopped || !g_entries[i].handle) continue;
        Routine::Handle h = std::exchange(g_entries[i].handle, {});
        h.destroy(); // destroys nested routines held in the frame too
    }
}

void Compact() {
    if (!BetweenPhases("Routines: the list is compacted between phases")) return;
    std::erase_if(g_entries, [](const Entry& e) { return e.stopped; });
}

} // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        auto parent = Handle::from_address(p.parent.address());
        (void)Invariant(parent.promise().child == &p, "Routine: an ending routine is its parent's child");
        parent.promise().child = nullptr;
        parent.promise().wait = WaitKind::None;
        return p.parent; // the awaiting routine goes on at once
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("Routine: unhandled exception\n", stderr);
    std::terminate();
}

void Routine::await_suspend(Handle awaiting) noexcept {
    (void)Invariant(!awaiting.promise().child && !m_handle.promise().parent,
                    "Routine: a routine awaits one child at a time, and a child has one parent");
    awaiting.promise().wait = WaitKind::Child;
    awaiting.promise().child = &m_handle.promise();
    m_handle.promise().parent = awaiting;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = realtime ? Routine::WaitKind::RealTime : Routine::WaitKind::ScaledTime;
    p.target = (realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds;
    p.startFrame = Time::frameCount();
}

void WaitFrames::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Frames;
    p.target = static_cast<double>(Time::frameCount() + frames);
    p.startFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.until = std::move(predicate);
    p.startFrame = Time::frameCount();
}

RoutineHandle Routines::Start(SceneObject& host, Routine routine, bool stopOnDisable) {
    if (routine.done()) return {};
    Entry e;
    e.id = ++g_nextId;
    e.host = Ref<SceneObject>(host);
    e.hostKey = &host;
    e.handle = routine.Release();
    e.stopOnDisable = stopOnDisable;
    g_entries.push_back(std::move(e));
    return {g_entries.back().id};
}

void Routines::Stop(RoutineHandle handle) {
    for (auto& e : g_entries)
        if (e.id == handle.id && !e.stopped) {
            // NOTE: the routine may be the one running right now; its frame dies at the next phase.
            e.stopped = true;
            return;
        }
}

void Routines::StopAll(const SceneObject& host) {
    for (auto& e : g_entries)
        if (e.hostKey == &host && e.host.Get() == &host) e.stopped = true;
}

bool Routines::IsRunning(RoutineHandle handle) {
    if (!handle) return false;
    for (auto& e : g_entries)
        if (e.id == handle.id) return !e.stopped && e.handle && !e.handle.done() && e.host.Get();
    return false;
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (auto& e : g_entries)
        n += !e.stopped && e.host.Get() != nullptr;
    return n;
}

size_t Routines::RunningCount(const SceneObject& host) {
    size_t n = 0;
    for (auto& e : g_entries)
        n += !e.stopped && e.host.Get() == &host;
    return n;
}

double Routines::SecondsToNextWake() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Entry& e : g_entries) {
        if (e.stopped || !e.handle || !e.host.Get()) continue;
        const Routine::promise_type& leaf = Leaf(e.handle.promise());
        switch (leaf.wait) {
        case Routine::WaitKind::RealTime:
            soonest = std::min(soonest, leaf.target - Time::unscaledTimeAsDouble());
            break;
        case Routine::WaitKind::ScaledTime:
            if (Time::timeScale() > 0)
                soonest = std::min(soonest, (leaf.target - Time::timeAsDouble()) / Time::timeScale());
            break;
        case Routine::WaitKind::Child:
            break; // its leaf is the one that waits
        default:
            return 0;
        }
    }
    return std::max(soonest, 0.0);
}

void Routines::Tick() {
    if (!BetweenPhases("Routines: the routine phase is not re-entered")) return;
    g_ticking = true;
    const size_t count = g_entries.size(); // routines started during this phase wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Index again each time: a resumed routine may start others and grow the vector.
        if (g_entries[i].stopped) continue;
        SceneObject* host = g_entries[i].host.Get();
        if (!host || (g_entries[i].stopOnDisable && !host->activeInHierarchy())) {
            g_entries[i].stopped = true;
            continue;
        }
        Routine::Handle h = g_entries[i].handle;
        Routine::promise_type& leaf = Leaf(h.promise());
        if (!WaitOver(leaf)) continue;
        leaf.wait = Routine::WaitKind::None;
        leaf.until = nullptr;
        Routine::Handle::from_promise(leaf).resume();
        if (h.done()) g_entries[i].stopped = true;
    }
    g_ticking = false;
    FreeStopped();
    Compact();
}

void Routines::Clear() {
    for (auto& e : g_entries)
        e.stopped = true;
    if (g_ticking) return; // called from a routine: the frames go at the end of this phase
    FreeStopped();
    Compact();
}

} // namespace engine
