#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SceneObject;

// Routines: timed work written as C++20 coroutines.
//
//   Routine Door::IE_Open(float seconds) {
//       co_await WaitSeconds(seconds);
//       co_await IE_Creak();           // a nested routine; resumes here when it ends
//       Close();
//   }
//   RoutineHandle h = Routines::Start(owner(), IE_Open(0.5f));
//
// Promises:
// - A routine runs at once when called, up to its first wait. Routines::Start then hands it to a host.
// - Waiting routines resume once per frame, in the routine phase (after Update, before tweens), in the
//   order they were started. A wait never ends in the frame it began.
// - WaitSeconds ends on the first frame whose scaled time has reached the target (WaitSecondsRealtime:
//   unscaled time); WaitFrames(n) on the n-th frame after; WaitUntil when its predicate holds (it does not
//   wait at all if the predicate already holds).
// - A routine whose host is destroyed ends without resuming; its frame (and its locals) are destroyed at
//   the next routine phase. Stop() does the same for one routine, StopAll() for a host's routines.
//   A routine started with stopOnDisable also ends when its host is inactive at a routine phase.
// - Parameters are taken by value: a reference would dangle once the caller returns.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, ScaledTime, RealTime, Frames, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double target = 0;              // time or frame number at which the wait ends
        int64_t startFrame = 0;         // the frame the wait began in
        std::function<bool()> until;    // WaitUntil's predicate
        promise_type* child = nullptr;  // the nested routine this one awaits
        std::coroutine_handle<> parent; // who resumes when this one ends

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine(); // destroys the coroutine frame

    bool done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }
    Handle Release() { return std::exchange(m_handle, {}); }

    // co_await on a routine: wait until it ends.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

struct WaitSeconds {
    explicit WaitSeconds(double seconds, bool realtime = false) : seconds(seconds), realtime(realtime) {}
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime : WaitSeconds {
    explicit WaitSecondsRealtime(double seconds) : WaitSeconds(seconds, true) {}
};

struct WaitFrames {
    explicit WaitFrames(int frames) : frames(frames) {}
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Identifies one started routine. Stop on a finished or unknown handle is a no-op.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routines {
public:
    // Hands `routine` to `host`. If it already ended while running to its first wait, nothing is kept
    // and the returned handle reads as not running.
    static RoutineHandle Start(SceneObject& host, Routine routine, bool stopOnDisable = false);
    static void Stop(RoutineHandle handle);
    static void StopAll(const SceneObject& host);
    static bool IsRunning(RoutineHandle handle);
    static size_t RunningCount();
    static size_t RunningCount(const SceneObject& host);

    // Unscaled seconds from the current frame's time until the first wait ends: 0 when a routine waits for
    // frames or a condition (those need every frame), infinity when nothing waits on time. A scaled wait
    // under time scale 0 never ends by itself. The application's idle wait sleeps at most this long.
    static double SecondsToNextWake();

    // Engine frame hook: resumes every routine whose wait has ended.
    static void Tick();
    // Destroys every routine (engine shut-down).
    static void Clear();
};

} // namespace engine
