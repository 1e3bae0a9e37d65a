#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

// The tween manager: factories, the global time scale and the operations on every tween of a target.
//
// - Every top-level tween and sequence belongs to the manager until it dies; nested tweens belong to
//   their sequence. Factories return a Tween& for chaining and for use in the same function; it dangles
//   once the tween is dead and swept (Tween.h), so keep a Ref<Tween> to hold on to one across frames.
// - Tick() runs once per frame, after routines and before LateUpdate: tweens move in creation order.
// - Target-wide operations (Kill, Complete, Pause, Play, IsTweening) act on top-level tweens whose
//   target is that object. Shortcuts (TransformTweens.h) target the component they animate.
// - A frame in which no tween is made or dies allocates nothing.
//
// Adding a shortcut for a widget is a function in the widget's own files:
//
//   namespace engine::Tweens {
//   inline Tween& Fade(CanvasGroup& group, float alpha, float duration) {
//       return To(group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.alpha(a); },
//                 alpha, duration);
//   }
//   }
//
// Getters and setters that capture nothing (they receive the target) are stored without allocation and
// are only called while the target lives.
namespace engine::Tweens {

// The chat's pace: multiplies the step of every tween on scaled time. 0 stops them.
float globalTimeScale();
void globalTimeScale(float value);
// The ease of a tween that names none (OutQuad unless changed).
Ease defaultEase();
void defaultEase(Ease ease);
// Seeds the generator behind shakes (tests use it for repeatable paths).
void SeedRandom(uint32_t seed);

Sequence& NewSequence();

// Kills every tween (completing each first when asked) and frees them.
void KillAll(bool complete = false);
// Each returns the number of tweens it acted on.
int Kill(const Object& target, bool complete = false);
int Complete(const Object& target);
int Pause(const Object& target);
int Play(const Object& target);
int KillById(int64_t id, bool complete = false);

size_t PlayingCount();
size_t TotalActive();
// True when the target has a live tween (a playing one, when onlyPlaying).
bool IsTweening(const Object& target, bool onlyPlaying = false);

// Engine frame hook.
void Tick();

namespace detail {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color> || std::same_as<T, Quat>;

// The value type of a getter that takes the target, or takes nothing.
template <typename Get, typename Target> struct GetterResult { using type = std::decay_t<std::invoke_result_t<Get&>>; };
template <typename Get, typename Target>
requires std::is_invocable_v<Get&, Target&>
struct GetterResult<Get, Target> {
    using type = std::decay_t<std::invoke_result_t<Get&, Target&>>;
};
template <typename Get, typename Target> using GetterResultT = typename GetterResult<Get, Target>::type;

template <typename T>
Tween& NewValueTween(Object* target, std::function<T(Object*)> getter, std::function<void(Object*, const T&)> setter,
                     T endValue, float duration);
Tween& NewTextTween(Object* target, std::function<std::string(Object*)> getter,
                    std::function<void(Object*, const std::string&)> setter, std::string endText, float duration,
                    bool richText);

// Uniform in [0, 1), from the generator that SeedRandom seeds.
float RandomValue();
// A tween died: the next sweep frees it.
void NoteDeath();

// Hands a new tween to the manager.
Tween& Register(std::unique_ptr<Tween> tween);
// Takes a fresh top-level tween back from the manager (a sequence adopting it). nullptr if not found.
std::unique_ptr<Tween> Unregister(Tween& tween);

// While one is alive, user code is running: the manager frees no tween.
struct CallbackScope {
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

template <typename Target, typename F, typename... Args>
decltype(auto) CallWithTarget(F& f, Object* obj, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Target&, Args...>)
        return f(static_cast<Target&>(*obj), std::forward<Args>(args)...);
    else
        return f(std::forward<Args>(args)...);
}

} // namespace detail

// A tween of any value through a getter and a setter, owned by `target` (it dies with it). The getter
// and setter take the target (`float(Image&)`, `void(Image&, float)`) or nothing.
template <typename Target, typename Get, typename Set>
requires std::derived_from<Target, Object> Tween& To(Target& target, Get getter, Set setter,
                                                     std::type_identity_t<detail::GetterResultT<Get, Target>> endValue,
                                                     float duration) {
    using T = detail::GetterResultT<Get, Target>;
    static_assert(detail::TweenValue<T>, "tweens move float, Vec2, Vec3, Color or Quat values");
    return detail::NewValueTween<T>(
        &target, [g = std::move(getter)](Object* o) mutable -> T { return detail::CallWithTarget<Target>(g, o); },
        [s = std::move(setter)](Object* o, const T& v) mutable { detail::CallWithTarget<Target>(s, o, v); }, endValue,
        duration);
}

// A tween with no target: counters and other values owned by the caller.
template <typename Get, typename Set>
Tween& To(Get getter, Set setter, std::type_identity_t<std::decay_t<std::invoke_result_t<Get&>>> endValue,
          float duration) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    static_assert(detail::TweenValue<T>, "tweens move float, Vec2, Vec3, Color or Quat values");
    return detail::NewValueTween<T>(
        nullptr, [g = std::move(getter)](Object*) mutable -> T { return g(); },
        [s = std::move(setter)](Object*, const T& v) mutable { s(v); }, endValue, duration);
}

// Types `endText` into a text through a setter, from what the getter shows (or from empty when the
// getter is nullptr). Rich-text tags count as no characters.
template <typename Target, typename Get, typename Set>
requires std::derived_from<Target, Object> Tween& ToText(Target& target, Get getter, Set setter, std::string endText,
                                                         float duration, bool richText = true) {
    std::function<std::string(Object*)> get;
    if constexpr (!std::is_null_pointer_v<Get>)
        get = [g = std::move(getter)](Object* o) mutable -> std::string {
            return detail::CallWithTarget<Target>(g, o);
        };
    return detail::NewTextTween(
        &target, std::move(get),
        [s = std::move(setter)](Object* o, const std::string& v) mutable { detail::CallWithTarget<Target>(s, o, v); },
        std::move(endText), duration, richText);
}

} // namespace engine::Tweens
