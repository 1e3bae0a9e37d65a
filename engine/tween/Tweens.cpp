#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/app/Time.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// The manager's way into a tween's frame step and death.
struct TweenAccess {
    static void Tick(Tween& t, double scaled, double unscaled, float global) { t.Tick(scaled, unscaled, global); }
    static void Die(Tween& t, bool quietly) { t.Die(quietly); }
    static bool Paused(const Tween& t) { return t.m_paused; }
};

namespace Tweens {
namespace {

std::vector<std::unique_ptr<Tween>> g_tweens;    // top-level tweens in creation order; null: adopted
std::vector<std::unique_ptr<Tween>> g_graveyard; // dead tweens on their way out (capacity kept)
float g_globalScale = 1.0f;
Ease g_defaultEase = Ease::OutQuad;
int g_busy = 0; // > 0 while tweens tick or user code runs: nothing may be freed
bool g_anyDead = false;
uint32_t g_random = 0x2545F491u;

bool Live(const std::unique_ptr<Tween>& t) {
    return t && t->IsActive();
}

// Frees dead tweens. Their destructors run with the manager busy, so nothing they do can re-enter a sweep.
void Sweep() {
    if (!g_anyDead || g_busy > 0) return;
    g_anyDead = false;
    size_t kept = 0;
    for (size_t i = 0; i < g_tweens.size(); ++i) {
        if (Live(g_tweens[i])) {
            if (kept != i) g_tweens[kept] = std::move(g_tweens[i]);
            ++kept;
        } else if (g_tweens[i]) {
            g_graveyard.push_back(std::move(g_tweens[i]));
        }
    }
    g_tweens.resize(kept);
    ++g_busy;
    g_graveyard.clear();
    --g_busy;
}

// Calls `action` on every live top-level tween of `target` present when the walk starts.
template <typename Action> int ForTarget(const Object& target, Action action) {
    int n = 0;
    const size_t count = g_tweens.size();
    ++g_busy;
    for (size_t i = 0; i < count; ++i) {
        Tween* t = g_tweens[i].get();
        if (t && t->IsActive() && t->target() == &target) {
            action(*t);
            ++n;
        }
    }
    --g_busy;
    Sweep();
    return n;
}

} // namespace

float globalTimeScale() {
    return g_globalScale;
}
void globalTimeScale(float value) {
    g_globalScale = value >= 0.0f ? value : 0.0f;
}
Ease defaultEase() {
    return g_defaultEase;
}
void defaultEase(Ease ease) {
    g_defaultEase = ease;
}
void SeedRandom(uint32_t seed) {
    g_random = seed ? seed : 0x2545F491u;
}

Sequence& NewSequence() {
    auto seq = std::make_unique<Sequence>();
    Sequence& ref = *seq;
    detail::Register(std::move(seq));
    return ref;
}

void KillAll(bool complete) {
    const size_t count = g_tweens.size(); // tweens made by OnKill callbacks live on
    ++g_busy;
    for (size_t i = 0; i < count; ++i) {
        Tween* t = g_tweens[i].get();
        if (!t || !t->IsActive()) continue;
        if (t->HasTarget() && !t->target())
            TweenAccess::Die(*t, true); // its target is gone: quietly
        else
            t->Kill(complete);
    }
    --g_busy;
    Sweep();
}

int Kill(const Object& target, bool complete) {
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}
int Complete(const Object& target) {
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}
int Pause(const Object& target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}
int Play(const Object& target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}

int KillById(int64_t id, bool complete) {
    int n = 0;
    const size_t count = g_tweens.size();
    ++g_busy;
    for (size_t i = 0; i < count; ++i) {
        Tween* t = g_tweens[i].get();
        if (t && t->IsActive() && t->id() == id) {
            t->Kill(complete);
            ++n;
        }
    }
    --g_busy;
    Sweep();
    return n;
}

size_t PlayingCount() {
    size_t n = 0;
    for (const auto& t : g_tweens)
        n += Live(t) && !TweenAccess::Paused(*t);
    return n;
}

size_t TotalActive() {
    size_t n = 0;
    for (const auto& t : g_tweens)
        n += Live(t);
    return n;
}

bool IsTweening(const Object& target, bool onlyPlaying) {
    for (const auto& t : g_tweens)
        if (Live(t) && t->target() == &target && (!onlyPlaying || !TweenAccess::Paused(*t))) return true;
    return false;
}

void Tick() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const size_t count = g_tweens.size(); // tweens made during the phase move from the next frame
    ++g_busy;
    for (size_t i = 0; i < count; ++i) {
        // Index again each time: a callback may make tweens and grow the list.
        if (Tween* t = g_tweens[i].get()) TweenAccess::Tick(*t, scaled, unscaled, g_globalScale);
    }
    --g_busy;
    Sweep();
}

namespace detail {

float RandomValue() {
    // xorshift32: small, fast and repeatable from a seed.
    g_random ^= g_random << 13;
    g_random ^= g_random >> 17;
    g_random ^= g_random << 5;
    return static_cast<float>(g_random >> 8) / static_cast<float>(1u << 24);
}

void NoteDeath() {
    g_anyDead = true;
}

Tween& Register(std::unique_ptr<Tween> tween) {
    Tween& ref = *tween;
    g_tweens.push_back(std::move(tween));
    return ref;
}

std::unique_ptr<Tween> Unregister(Tween& tween) {
    // Fresh tweens sit at the end of the list.
    for (size_t i = g_tweens.size(); i-- > 0;)
        if (g_tweens[i].get() == &tween) {
            g_anyDead = true; // the null slot left behind goes at the next sweep
            return std::move(g_tweens[i]);
        }
    return nullptr;
}

CallbackScope::CallbackScope() {
    ++g_busy;
}
CallbackScope::~CallbackScope() {
    --g_busy;
}

template <typename T>
Tween& NewValueTween(Object* target, std::function<T(Object*)> getter, std::function<void(Object*, const T&)> setter,
                     T endValue, float duration) {
    return Register(std::make_unique<engine::detail::ValueTween<T>>(target, std::move(getter), std::move(setter),
                                                                    endValue, duration));
}

template Tween& NewValueTween<float>(Object*, std::function<float(Object*)>, std::function<void(Object*, const float&)>,
                                     float, float);
template Tween& NewValueTween<Vec2>(Object*, std::function<Vec2(Object*)>, std::function<void(Object*, const Vec2&)>,
                                    Vec2, float);
template Tween& NewValueTween<Vec3>(Object*, std::function<Vec3(Object*)>, std::function<void(Object*, const Vec3&)>,
                                    Vec3, float);
template Tween& NewValueTween<Color>(Object*, std::function<Color(Object*)>, std::function<void(Object*, const Color&)>,
                                     Color, float);
template Tween& NewValueTween<Quat>(Object*, std::function<Quat(Object*)>, std::function<void(Object*, const Quat&)>,
                                    Quat, float);

Tween& NewTextTween(Object* target, std::function<std::string(Object*)> getter,
                    std::function<void(Object*, const std::string&)> setter, std::string endText, float duration,
                    bool richText) {
    return Register(std::make_unique<engine::detail::TextTween>(target, std::move(getter), std::move(setter),
                                                                std::move(endText), duration, richText));
}

} // namespace detail
} // namespace Tweens
} // namespace engine
