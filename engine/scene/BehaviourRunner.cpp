#include "engine/scene/BehaviourRunner.h"

#include "engine/scene/Behaviour.h"

#include <algorithm>

#include "engine/core/Invariant.h"

namespace engine {
namespace {
std::vector<Behaviour*> g_live;     // update order; nullptr marks a slot freed mid-phase
std::vector<Behaviour*> g_starting; // live but not started yet
bool g_needsCompact = false;
} // namespace

namespace {

// Each list holds a behaviour at the index the behaviour keeps. Should a slot hold another (a broken
// invariant), the behaviour is looked for and cleared wherever it sits, so no stale pointer stays.
bool HoldsAt(const std::vector<Behaviour*>& list, int index, const Behaviour& b) {
    return index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)] == &b;
}

void ClearSlot(std::vector<Behaviour*>& list, int index, Behaviour& b, const char* what) {
    if (Invariant(HoldsAt(list, index, b), what))
        list[static_cast<size_t>(index)] = nullptr;
    else
        std::replace(list.begin(), list.end(), &b, static_cast<Behaviour*>(nullptr));
}

} // namespace

void BehaviourRunner::Add(Behaviour& b) {
    if (b.m_runnerIndex >= 0 &&
        !Invariant(HoldsAt(g_live, b.m_runnerIndex, b), "BehaviourRunner: a live behaviour sits at its index")) {
        std::replace(g_live.begin(), g_live.end(), &b, static_cast<Behaviour*>(nullptr));
        g_needsCompact = true;
        b.m_runnerIndex = -1;
    }
    if (b.m_runnerIndex < 0) {
        b.m_runnerIndex = static_cast<int>(g_live.size());
        g_live.push_back(&b);
    }
    if (!b.m_started && b.m_startIndex < 0) {
        b.m_startIndex = static_cast<int>(g_starting.size());
        g_starting.push_back(&b);
    }
}

void BehaviourRunner::Remove(Behaviour& b) {
    if (b.m_runnerIndex >= 0) {
        ClearSlot(g_live, b.m_runnerIndex, b, "BehaviourRunner: a live behaviour sits at its index");
        g_needsCompact = true;
    }
    b.m_runnerIndex = -1;
    if (b.m_startIndex >= 0)
        ClearSlot(g_starting, b.m_startIndex, b, "BehaviourRunner: a starting behaviour sits at its index");
    b.m_startIndex = -1;
}

void BehaviourRunner::RunStarts() {
    // Start may enable further behaviours; they join this pass, as they would have started this frame.
    for (size_t i = 0; i < g_starting.size(); ++i) {
        Behaviour* b = g_starting[i];
        if (!b) continue;
        g_starting[i] = nullptr;
        b->m_startIndex = -1;
        b->m_started = true;
        b->Start();
    }
    g_starting.clear();
}

void BehaviourRunner::RunUpdates() {
    const size_t count = g_live.size(); // behaviours that go live now wait for the next frame
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = g_live[i]; b && b->m_started) b->Update();
}

void BehaviourRunner::RunLateUpdates() {
    const size_t count = g_live.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = g_live[i]; b && b->m_started) b->LateUpdate();
    Compact();
}

void BehaviourRunner::Compact() {
    if (!g_needsCompact) return;
    size_t out = 0;
    for (size_t i = 0; i < g_live.size(); ++i) {
        Behaviour* b = g_live[i];
        if (!b) continue;
        b->m_runnerIndex = static_cast<int>(out);
        g_live[out++] = b;
    }
    g_live.resize(out);
    g_needsCompact = false;
}

size_t BehaviourRunner::LiveCount() {
    size_t n = 0;
    for (Behaviour* b : g_live)
        n += b != nullptr;
    return n;
}

void BehaviourRunner::Clear() {
    for (Behaviour* b : g_live)
        if (b) b->m_runnerIndex = -1;
    for (Behaviour* b : g_starting)
        if (b) b->m_startIndex = -1;
    g_live.clear();
    g_starting.clear();
    g_needsCompact = false;
}

} // namespace engine
