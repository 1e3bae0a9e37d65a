#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;

enum class LoopType : uint8_t {
    Restart,     // every loop runs from the start value to the end value
    Yoyo,        // odd loops run backwards, from the end value to the start value
    Incremental, // every loop starts where the last one ended (end - start is added each loop)
};

// A tween: a value moved over time, or a Sequence of tweens and callbacks (Sequence.h).
// Tweens are made by the factories of Tweens.h and owned by the tween manager (or by their sequence).
//
//   Tweens::LocalMoveX(card, 200.0f, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { Done(); });
//   Ref<Tween> m_typing = Tweens::ToText(...);   // keep a Ref, never a Tween&: a dead tween is deleted
//
// Time:
// - Each frame a playing tween moves by the frame's scaled delta × Tweens::globalTimeScale() × its own
//   time scale; a tween set to SetUpdate(true) moves by the unscaled delta × its own time scale and ignores
//   both the engine's and the global tween time scale.
// - A tween made before the tween phase of a frame moves in that frame; one made during the tween phase
//   (by a callback) moves from the next frame on.
// - The first tick of a tween always reaches its time 0, whatever the time scale: with no delay it starts
//   (OnStart), and a tween of duration 0 applies its end value and completes there. A duration-0 tween
//   therefore ends in the tween phase of the frame it was made in, not at its creation; call Complete()
//   to apply it at once.
// - The start value is read from the getter when the tween starts (after its delay), so a tween appended
//   to a sequence starts from wherever the tweens before it left the value.
//
// Settings (SetEase ... OnKill) are legal until the tween first moves: until its first tick, or for a
// tween inside a sequence, until the sequence's first tick. Later they log a warning and do nothing.
// SetTimeScale and Pause/Play may be called at any time.
//
// Callbacks, in the order they fire within one tick:
// - OnStart once, the first time the tween starts (after its delay); Restart does not fire it again.
// - OnStepComplete when a loop ends; when the last loop ends it comes after OnUpdate.
// - OnUpdate once per tick that moved the value, after the value is set.
// - OnComplete when the last loop ends; a top-level tween then dies: OnKill follows.
// - OnKill when a top-level tween dies by completion or Kill(). A tween whose target is destroyed dies
//   quietly: no callback at all.
// Complete() jumps to the end and fires what the jump crosses (OnStart if not yet started, OnUpdate,
// OnStepComplete, OnComplete, then OnKill); a sequence fires every callback it crosses, in order.
// Kill() stops the tween where it is and fires only OnKill; Kill(true) is Complete().
// An infinite tween completes at the end of its current loop.
//
// A callback may kill, complete, restart or create any tween, the running one included: the tween that
// called out re-checks its state and stops if it was changed. A killed tween reads IsActive() false at
// once; it is deleted at the next sweep (the end of a tween phase, or of a Tweens:: call that kills,
// made outside any callback), and Refs to it read empty after that.
//
// Tweens inside a sequence are driven by it: their own delay, loops, ease and callbacks apply, but their
// time scale, update mode, Pause/Play/Restart/Complete and target-wide operations do not. A nested tween
// whose target is destroyed stops setting its value; the sequence goes on.
class Tween : public Object {
public:
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `count` loops in all (1 plays once); -1 loops forever. A tween inside a sequence cannot loop forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // true: run on unscaled time, ignoring the engine's and the global tween time scale.
    Tween& SetUpdate(bool unscaled);
    Tween& SetTarget(Object& target);
    Tween& SetId(int64_t id);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    // This tween's own speed factor (at least 0). May change at any time.
    Tween& SetTimeScale(float scale);

    // Commands. Each does nothing on a dead tween.
    Tween& Pause();
    Tween& Play();
    // Back to the start values and the start of the delay, then playing.
    void Restart();
    void Complete();
    void Kill(bool complete = false);

    // Properties.
    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const;
    bool IsComplete() const { return m_complete; }
    bool HasStarted() const { return m_started; }
    bool IsNested() const { return m_parent != nullptr; }
    // Seconds played after the delay, over all loops (or within the current loop).
    float Elapsed(bool includeLoops = true) const;
    // One loop's seconds, or all loops' (infinity for an infinite tween), delay not included.
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const { return m_completedLoops; }
    float timeScale() const { return m_timeScale; }
    Ease ease() const { return m_ease; }
    bool unscaled() const { return m_unscaled; }
    int64_t id() const { return m_id; }
    // The target given at creation or by SetTarget; nullptr when none or destroyed.
    Object* target() const { return m_target.Get(); }
    bool HasTarget() const { return m_hasTarget; }

protected:
    explicit Tween(double duration);

    // Hooks of the kinds of tween.
    // First start: read the start values (and, for sequences, fix the timeline).
    virtual void CaptureStart() {}
    // Moves the inner position of the current loop from `from` to `to` (0 to duration). `from` is -1
    // on entering a fresh loop. Returns false when a callback changed the tween tree: stop at once.
    virtual bool SeekInner(double from, double to, bool fire) = 0;
    // Back to the state before the first loop (start values set, nested tweens rewound), no callbacks.
    virtual void RewindInner() {}
    // A Restart or Incremental loop begins (loop index >= 1).
    virtual void BeginLoop() {}
    // This tween died: a sequence marks its nested tweens dead too.
    virtual void KillNested() {}

    int loopIndex() const { return m_loopIndex; }
    LoopType loopType() const { return m_loopType; }
    bool relative() const { return m_relative; }
    // True (after logging) when settings may no longer change.
    bool RefuseSetting(const char* what) const;
    // The tweens' epoch: bumped by every command that changes a tween tree from outside its walk.
    uint32_t Epoch() const { return m_root->m_epoch; }
    bool Changed(uint32_t epoch) const { return m_root->m_epoch != epoch || m_killed; }
    // Calls a callback; false when it changed the tween tree.
    bool Fire(const std::function<void()>& callback, uint32_t epoch);

    double m_duration = 0;

private:
    friend class Sequence;
    friend struct TweenAccess;

    // Frame step of a top-level tween.
    void Tick(double scaledDelta, double unscaledDelta, float globalScale);
    // Moves forward to full time `to` (delay + loops). False when a callback changed the tree.
    bool Advance(double to, bool fire);
    // Moves to `to` in either direction; backward moves fire nothing.
    bool SeekTo(double to, bool fire);
    void Rewind();
    bool FinishLoops(uint32_t epoch, bool fire);
    void Die(bool quietly);
    void Lock();
    double TotalTime() const; // delay + all loops; infinity for an infinite tween
    double LoopTime(double local) const;
    double InnerPosition(double loopTime) const;
    void BumpEpoch() { ++m_root->m_epoch; }

    Ref<Object> m_target;
    bool m_hasTarget = false;
    int64_t m_id = 0;
    Ease m_ease = Ease::OutQuad;
    LoopType m_loopType = LoopType::Restart;
    int m_loops = 1;
    double m_delay = 0;
    float m_timeScale = 1;
    bool m_unscaled = false;
    bool m_relative = false;

    std::function<void()> m_onStart;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onStepComplete;
    std::function<void()> m_onComplete;
    std::function<void()> m_onKill;

    double m_full = 0;   // position on the whole timeline: delay, then every loop
    double m_inner = -1; // position inside the current loop, -1 before a fresh loop is entered
    int m_loopIndex = 0;
    int m_completedLoops = 0;
    bool m_started = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_paused = false;
    bool m_locked = false;
    uint32_t m_epoch = 0;
    Tween* m_parent = nullptr; // the sequence that owns this tween
    Tween* m_root = this;      // the top-level tween of this tree
};

} // namespace engine
