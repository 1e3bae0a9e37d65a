/*
 * Moves a tween along one timeline of delay plus loops and fires its callbacks on the way. Tick
 * turns frame time into a new position, Advance walks forward to it across loop ends, and the kind
 * of tween applies the value in SeekInner; SeekTo can also go backwards, silently. Settings are
 * accepted until Lock has run on the tween or its root. Restart, Complete and a top-level death
 * bump an epoch kept in the root: a walk notes it before user code runs and unwinds with false
 * once it differs, leaving the new state alone.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Durations and delays from data can be anything; a negative or NaN one counts as 0.
double Sanitized(double seconds) {
    return seconds >= 0.0 && std::isfinite(seconds) ? seconds : 0.0;
}

} // namespace

Tween::Tween(double duration) : m_duration(Sanitized(duration)), m_ease(Tweens::defaultEase()) {}

Tween::~Tween() = default;

bool Tween::RefuseSetting(const char* what) const {
    // The root's lock counts too: a nested tween whose turn has not come is already frozen once
    // its sequence has ticked.
    if (!m_locked && !m_root->m_locked && !m_killed) return false;
    Log::Warning(std::string("Tween: ") + what + " ignored: the tween has already started or is dead");
    return true;
}

Tween& Tween::SetEase(Ease ease) {
    if (!RefuseSetting("SetEase")) m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!RefuseSetting("SetDelay")) m_delay = Sanitized(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (RefuseSetting("SetLoops")) return *this;
    // Any negative count becomes -1 and 0 becomes 1, so -5 loops forever and 0 plays once.
    m_loops = count < 0 ? -1 : std::max(count, 1);
    m_loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!RefuseSetting("SetRelative")) m_relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (!RefuseSetting("SetUpdate")) m_unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (RefuseSetting("SetTarget")) return *this;
    m_target = Ref<Object>(target);
    // Kept apart from m_target, which reads null once the object is destroyed: Tick needs both to
    // tell a lost target from none.
    m_hasTarget = true;
    return *this;
}

Tween& Tween::SetId(int64_t id) {
    if (!RefuseSetting("SetId")) m_id = id;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (!RefuseSetting("OnStart")) m_onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (!RefuseSetting("OnUpdate")) m_onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (!RefuseSetting("OnStepComplete")) m_onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (!RefuseSetting("OnComplete")) m_onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (!RefuseSetting("OnKill")) m_onKill = std::move(callback);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    m_timeScale = scale >= 0.0f ? scale : 0.0f; // NaN reads as 0 too
    return *this;
}

Tween& Tween::Pause() {
    if (m_killed) return *this;
    if (m_parent) {
        Log::Warning("Tween: Pause ignored on a tween inside a sequence; pause the sequence");
        return *this;
    }
    // No epoch bump: a pause made from a callback lets the current step finish and holds from the
    // next tick.
    m_paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (m_killed) return *this;
    if (m_parent) {
        Log::Warning("Tween: Play ignored on a tween inside a sequence; play the sequence");
        return *this;
    }
    m_paused = false;
    return *this;
}

bool Tween::IsPlaying() const {
    return !m_killed && !m_root->m_killed && !m_root->m_paused && !m_complete;
}

float Tween::Elapsed(bool includeLoops) const {
    const double local = std::max(0.0, m_full - m_delay);
    return static_cast<float>(includeLoops ? local : std::max(0.0, local - m_loopIndex * m_duration));
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(m_duration);
    return m_loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(m_duration * m_loops);
}

double Tween::TotalTime() const {
    return m_loops < 0 ? std::numeric_limits<double>::infinity() : m_delay + m_duration * m_loops;
}

double Tween::InnerPosition(double loopTime) const {
    loopTime = std::clamp(loopTime, 0.0, m_duration);
    const bool backwards = m_loopType == LoopType::Yoyo && (m_loopIndex % 2) == 1;
    // In a yoyo's odd loops, 0.3 s into a 1 s loop gives 0.7.
    return backwards ? m_duration - loopTime : loopTime;
}

void Tween::Lock() {
    if (m_locked) return;
    m_locked = true;
    // With duration 0 every loop end lies at 0, so an endless tween would never leave the loop in
    // Advance.
    if (m_loops < 0 && m_duration <= 0.0) {
        Log::Warning("Tween: an endless tween of duration 0 plays once");
        m_loops = 1;
    }
}

bool Tween::Fire(const std::function<void()>& callback, uint32_t epoch) {
    if (callback) {
        Tweens::detail::CallbackScope scope; // nothing is deleted while user code runs
        callback();
    }
    // An empty callback still gets this check.
    return !Changed(epoch);
}

// Example: delay 0.5, duration 1, 3 loops, moving from 0 to 2.2. Local time is 1.7, the loop end
// at 1 is crossed (OnStepComplete), the value lands 0.7 into loop index 1, and OnUpdate fires
// once.
bool Tween::Advance(double to, bool fire) {
    if (m_complete || m_killed) return true;
    if (to < m_delay) { // still waiting
        m_full = std::max(m_full, to);
        return true;
    }
    const uint32_t epoch = Epoch();
    if (!m_started) {
        // Set before the callback, so a Restart from OnStart puts the start values back and the
        // tween does not start twice.
        m_started = true;
        CaptureStart();
        if (fire && !Fire(m_onStart, epoch)) return false;
    }
    const double total = TotalTime();
    to = std::min(to, total);
    const double local = to - m_delay;
    // Cross every loop end on the way; a big step (a 1000× frame) may cross several.
    while (true) {
        const double loopEnd = (m_loopIndex + 1) * m_duration;
        if (local < loopEnd) break;
        const double endInner = InnerPosition(m_duration);
        // Play the loop out to its end first, so that whatever lies in its tail is crossed before
        // the next loop begins.
        if (!SeekInner(m_inner, endInner, fire)) return false;
        m_inner = endInner;
        if (m_loops >= 0 && m_loopIndex + 1 >= m_loops) {
            m_full = total;
            return FinishLoops(epoch, fire);
        }
        // Counted before the callback, so CompletedLoops() read there includes the loop that just
        // ended.
        ++m_completedLoops;
        if (fire && !Fire(m_onStepComplete, epoch)) return false;
        ++m_loopIndex;
        if (m_loopType != LoopType::Yoyo) { // a yoyo turns where it stands
            BeginLoop();
            m_inner = -1;
        }
    }
    const double inner = InnerPosition(local - m_loopIndex * m_duration);
    if (!SeekInner(m_inner, inner, fire)) return false;
    m_inner = inner;
    m_full = to;
    return !fire || Fire(m_onUpdate, epoch);
}

bool Tween::FinishLoops(uint32_t epoch, bool fire) {
    m_complete = true;
    m_completedLoops = m_loops;
    if (fire) {
        if (!Fire(m_onUpdate, epoch)) return false;
        if (!Fire(m_onStepComplete, epoch)) return false;
        if (!Fire(m_onComplete, epoch)) return false;
    }
    // A nested tween stays alive, because its sequence may rewind it and play it again.
    if (!m_parent) Die(false);
    return true;
}

bool Tween::SeekTo(double to, bool fire) {
    if (to >= m_full && !(m_complete && to < TotalTime())) return Advance(to, fire);
    // Backwards (a yoyo sequence playing back, or a rewind): silent.
    const uint32_t epoch = Epoch();
    if (m_started && to >= m_delay && m_duration > 0.0) {
        const double local = to - m_delay;
        int loop = static_cast<int>(local / m_duration);
        if (m_loops >= 0) loop = std::min(loop, m_loops - 1);
        // Only a move within the current loop is done in place. For another loop the state is
        // rebuilt by a rewind and a silent replay.
        if (loop == m_loopIndex) {
            const double inner = InnerPosition(local - loop * m_duration);
            if (!SeekInner(m_inner, inner, false)) return false;
            m_inner = inner;
            m_full = to;
            m_complete = false;
            m_completedLoops = m_loopIndex;
            return !Changed(epoch);
        }
    }
    Rewind();
    return Advance(to, false);
}

// Leaves m_started set, so a replay neither captures the start values again nor fires OnStart.
void Tween::Rewind() {
    m_full = 0;
    m_loopIndex = 0;
    m_completedLoops = 0;
    m_complete = false;
    if (m_started) RewindInner();
    m_inner = -1;
}

void Tween::Tick(double scaledDelta, double unscaledDelta, float globalScale) {
    if (m_killed || m_paused) return;
    if (m_hasTarget && !m_target.Get()) {
        Die(true); // the target is gone: no callbacks, nothing to set
        return;
    }
    Lock();
    const double dt = (m_unscaled ? unscaledDelta : scaledDelta * globalScale) * m_timeScale;
    // A tick without time is skipped only after the start: the first one must get through, even at
    // scale 0, to start the tween or end one of duration 0.
    if (dt <= 0.0 && m_started) return;
    Advance(m_full + std::max(dt, 0.0), true);
}

void Tween::Die(bool quietly) {
    if (m_killed) return;
    // Marked before anything else, so a Kill() from OnKill returns at once.
    m_killed = true;
    KillNested();
    // A nested tween's death does not stop its sequence's walk: the walk skips it and goes on.
    if (!m_parent) {
        BumpEpoch();
        Tweens::detail::NoteDeath();
    }
    if (!quietly && m_onKill) {
        Tweens::detail::CallbackScope scope;
        m_onKill();
    }
}

void Tween::Restart() {
    if (m_killed) return;
    if (m_parent) {
        Log::Warning("Tween: Restart ignored on a tween inside a sequence");
        return;
    }
    // When a callback calls this, the bump makes the walk that called out stop instead of writing
    // its old position over the rewound one.
    BumpEpoch();
    Rewind();
    m_paused = false;
}

void Tween::Complete() {
    if (m_killed) return;
    if (m_parent) {
        Log::Warning("Tween: Complete ignored on a tween inside a sequence; complete the sequence");
        return;
    }
    BumpEpoch();
    Lock();
    // In loop index 1 the count becomes 2, which gives TotalTime() a finite end to jump to.
    if (m_loops < 0) m_loops = m_loopIndex + 1; // an endless tween ends with its current loop
    Advance(TotalTime(), true);
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    // A nested tween cannot complete on its own, so Kill(true) on it is a plain kill.
    if (complete && !m_parent) {
        Complete();
        if (m_killed) return;
    }
    Die(false); // also when a completion callback restarted it: the caller asked for its death
}

} // namespace engine
