/*
 * Runs a small state machine whose states are animation clips and writes the resulting pose to
 * scene objects. Each frame Update calls Advance, which steps the current state (and the one being
 * faded out), lets TakeTransition switch states, and otherwise calls Sample. Sample evaluates the
 * current clip's curves, blends in the outgoing clip where both drive the same target, and hands
 * each value to Apply. Play, transitions and the default state all start through CrossFade, the
 * one place where m_current and m_previous are replaced. States are referred to by index, so they
 * are replaced in place.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
// One lookup shared by every animator. Being a function-local static, it is constructed on first
// use, so it can be set whatever the order of static initialisation.
std::function<std::shared_ptr<Sprite>(const std::string&)>& SpriteLookup() {
    static std::function<std::shared_ptr<Sprite>(const std::string&)> lookup;
    return lookup;
}
} // namespace

void Animator::SetSpriteLookup(std::function<std::shared_ptr<Sprite>(const std::string&)> lookup) {
    SpriteLookup() = std::move(lookup);
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (!clip) {
        Log::Warning("Animator: state '" + name + "' on '" + owner().Path() + "' has no clip; not added");
        return;
    }
    // Copied here because `name` is moved from below. The clip check comes first, so a refused
    // state can't become the default.
    if (m_defaultState.empty()) m_defaultState = name;
    const int existing = FindState(name);
    if (existing >= 0) {
        // Overwriting in place keeps the indices in m_current and m_previous pointing at the same
        // named state.
        m_states[static_cast<size_t>(existing)] = {std::move(name), std::move(clip), speed};
        return;
    }
    m_states.push_back({std::move(name), std::move(clip), speed});
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger, float exitTime, float duration) {
    // A negative exit time means "none". With no trigger either, the transition would have no
    // condition and be taken at the first chance.
    if (trigger.empty() && exitTime < 0) {
        Log::Warning("Animator: transition to '" + to + "' on '" + owner().Path() +
                     "' has neither a trigger nor an exit time; not added");
        return;
    }
    m_transitions.push_back({std::move(from), std::move(to), std::move(trigger), exitTime, std::max(0.0f, duration)});
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns nullptr for the index -1 of a Playing that holds no state, which callers use as "nothing
// to play".
const AnimationClip* Animator::ClipOf(const Playing& p) const {
    if (p.state < 0 || static_cast<size_t>(p.state) >= m_states.size()) return nullptr;
    return m_states[static_cast<size_t>(p.state)].clip.get();
}

float Animator::StateSpeed(const Playing& p) const {
    if (p.state < 0 || static_cast<size_t>(p.state) >= m_states.size()) return 1.0f;
    return m_states[static_cast<size_t>(p.state)].speed;
}

// A fade of zero length is a plain cut.
bool Animator::Play(const std::string& state, float normalizedTime) {
    return CrossFade(state, 0.0f, normalizedTime);
}

bool Animator::CrossFade(const std::string& state, float duration, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("Animator: no state '" + state + "' on '" + owner().Path() + "'");
        return false;
    }
    // Without a current state there is no pose to blend from, so the request becomes a cut.
    const bool fade = duration > 0 && m_current.state >= 0;
    // Must run before m_current is overwritten. If a fade is already running, its target becomes
    // the outgoing state and the older one is dropped.
    m_previous = fade ? m_current : Playing{};
    m_fadeDuration = fade ? duration : 0.0f;
    m_fadeElapsed = 0;
    m_current = Playing{state, index, 0, false};
    const AnimationClip* clip = ClipOf(m_current);
    // A start below 0 is raised to 0, but one above 1 is kept: 1.5 on a 2 s clip starts at 3 s.
    m_current.time = std::max(0.0f, normalizedTime) * (clip ? clip->length() : 0.0f);
    Sample();
    return true;
}

void Animator::SetTrigger(const std::string& name) {
    m_triggers.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
    m_triggers.erase(name);
}

float Animator::Normalized(const Playing& p) const {
    const AnimationClip* clip = ClipOf(p);
    if (!clip) return 0.0f;
    const float length = clip->length();
    // A clip without length counts as complete, so exit times up to 1 are met at once and nothing
    // is divided by zero.
    return length > 0 ? p.time / length : 1.0f;
}

float Animator::normalizedTime() const {
    return Normalized(m_current);
}

bool Animator::isPlaying() const {
    return m_current.state >= 0 && !m_current.ended;
}

// An animator enabled again keeps its state and time; the default is played only if nothing has
// been played yet.
void Animator::OnEnable() {
    if (m_current.state < 0 && !m_defaultState.empty()) Play(m_defaultState);
}

void Animator::Update() {
    // States are often added after the component went live (a template fills it in); start then.
    if (m_current.state < 0 && !m_defaultState.empty()) {
        Play(m_defaultState);
        // Play has already applied the opening pose; returning keeps this frame's time from being
        // added to it.
        return;
    }
    Advance((m_updateMode == UpdateMode::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * m_speed);
    if (isPlaying() || IsInTransition()) Application::KeepAwake(); // keys may hold still between changes
}

// Moves one state's clock. For a 2 s clip that plays once, 1.9 s plus 0.2 s is cut back to 2 s and
// marked ended; the mark stays until CrossFade makes a new Playing.
void Animator::Step(Playing& p, float seconds) const {
    const AnimationClip* clip = ClipOf(p);
    if (!clip) return;
    p.time += seconds * StateSpeed(p);
    const float length = clip->length();
    if (clip->loop()) return; // sampling wraps the time
    if (p.time >= length) {
        p.time = length;
        p.ended = true;
    }
    if (p.time < 0) p.time = 0;
}

void Animator::Advance(float seconds) {
    if (m_current.state < 0) return;
    // `ended` stays true on later steps, so comparing with the value before the step lets the
    // event fire only on the step that reaches the end.
    const bool wasEnded = m_current.ended;
    Step(m_current, seconds);
    if (m_fadeDuration > 0) {
        Step(m_previous, seconds);
        // The absolute value lets a fade finish when the animator runs backwards. State speeds
        // don't affect fade time, but the animator's own speed does.
        m_fadeElapsed += std::fabs(seconds);
        // Clearing the duration before Sample makes this very step show the new state unblended.
        if (m_fadeElapsed >= m_fadeDuration) m_fadeDuration = 0;
    }
    if (TakeTransition()) return; // the new state has been sampled
    Sample();
    if (m_current.ended && !wasEnded) {
        const std::string ended = m_current.name; // a copy: a listener may play another state
        onStateEnd.Invoke(ended);
    }
}

// The list is searched in the order of adding and the first match wins. The exit time is compared
// with unwrapped time, so 2.5 on a looping state waits for two and a half rounds.
bool Animator::TakeTransition() {
    const float t = normalizedTime();
    for (const Transition& tr : m_transitions) {
        if (!tr.from.empty() && tr.from != m_current.name) continue;
        if (tr.from.empty() && tr.to == m_current.name) continue; // "any state" does not restart itself
        if (!tr.trigger.empty() && !m_triggers.count(tr.trigger)) continue;
        if (tr.exitTime >= 0 && t < tr.exitTime) continue;
        // Erased only once every condition has passed; a trigger whose exit time is not yet
        // reached stays set.
        if (!tr.trigger.empty()) m_triggers.erase(tr.trigger);
        const Transition taken = tr; // CrossFade does not touch the list, but keep no reference across it
        return CrossFade(taken.to, taken.duration);
    }
    return false;
}

void Animator::Sample() {
    const AnimationClip* clip = ClipOf(m_current);
    if (!clip) return;
    const Ref<Animator> self(this);
    auto timeIn = [](const AnimationClip& c, float time) {
        const float length = c.length();
        // Wraps looping time: 2.5 s in a 2 s clip reads at 0.5 s. Without the length check, fmod
        // by 0 would give NaN.
        if (!c.loop() || length <= 0) return time;
        return std::fmod(time, length);
    };
    const float now = timeIn(*clip, m_current.time);
    const AnimationClip* prevClip = m_fadeDuration > 0 ? ClipOf(m_previous) : nullptr;
    // A quarter of the way through a fade the weight is 0.25, so an old value of 1 and a new one
    // of 3 give 1.5.
    const float weight = prevClip ? Clamp01(m_fadeElapsed / m_fadeDuration) : 1.0f;
    const float before = prevClip ? timeIn(*prevClip, m_previous.time) : 0.0f;
    // Hold on to both clips: an Active key may deactivate this animator's own object mid-walk, and a hook
    // that runs then may replace a state's clip.
    const std::shared_ptr<const AnimationClip> keep = m_states[static_cast<size_t>(m_current.state)].clip;
    const std::shared_ptr<const AnimationClip> keepPrevious =
        prevClip ? m_states[static_cast<size_t>(m_previous.state)].clip : nullptr;
    // Only the incoming clip's curves are walked: a target driven by the old clip alone is left as
    // it stands, and one the old clip lacks takes its new value at once.
    for (const AnimationCurve& curve : clip->curves()) {
        Vec4 value = curve.Evaluate(now);
        if (prevClip)
            for (const AnimationCurve& old : prevClip->curves())
                if (old.SameTarget(curve)) {
                    value = Vec4::Lerp(old.Evaluate(before), value, weight);
                    break;
                }
        Apply(curve, value, curve.KeyAt(now));
        // Apply can set off code that destroys this animator. The Ref is tested first because
        // IsDestroying() needs a living object.
        if (!self.Get() || IsDestroying()) return;
    }
}

// Looked up on each sample, so an object that appears later is picked up then.
SceneObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &owner();
    SceneObject* target = owner().Find(path);
    if (!target) Warn("no object '" + path + "'");
    return target;
}

void Animator::Warn(const std::string& what) {
    // The message text is the key, so different problems on one object are each logged once, not
    // every frame.
    if (!m_warned.insert(what).second) return;
    Log::Warning("Animator on '" + owner().Path() + "': " + what + "; curve skipped");
}

void Animator::Apply(const AnimationCurve& curve, Vec4 v, const Keyframe* held) {
    SceneObject* target = Resolve(curve.path());
    if (!target) return;
    switch (curve.property()) {
    case AnimProperty::LocalPosition:
        target->transform().localPosition(v.xyz());
        return;
    case AnimProperty::LocalRotation:
        target->transform().localEulerAngles(v.xyz());
        return;
    case AnimProperty::LocalScale:
        target->transform().localScale(v.xyz());
        return;
    case AnimProperty::AnchoredPosition:
        if (RectTransform* rt = target->rectTransform())
            rt->anchoredPosition({v.x, v.y});
        else
            Warn("'" + curve.path() + "' has no RectTransform");
        return;
    case AnimProperty::Color:
        if (Graphic* g = target->GetComponent<Graphic>())
            g->color({v.x, v.y, v.z, v.w});
        else
            Warn("'" + curve.path() + "' has no Graphic");
        return;
    case AnimProperty::Alpha:
        if (CanvasGroup* group = target->GetComponent<CanvasGroup>())
            group->alpha(v.x);
        else if (Graphic* g = target->GetComponent<Graphic>())
            g->color(g->color().WithAlpha(v.x));
        else
            Warn("'" + curve.path() + "' has neither a CanvasGroup nor a Graphic");
        return;
    case AnimProperty::Active:
        // Uses the key in force, not the blended value, so a fade can't leave the flag halfway.
        if (held) target->SetActive(held->value.x >= 0.5f);
        return;
    case AnimProperty::Sprite: {
        Image* image = target->GetComponent<Image>();
        if (!image) {
            Warn("'" + curve.path() + "' has no Image");
            return;
        }
        if (!held) return;
        std::shared_ptr<Sprite> sprite = held->sprite;
        // The lookup is tested first because calling an empty std::function throws.
        if (!sprite && !held->spriteName.empty() && SpriteLookup()) sprite = SpriteLookup()(held->spriteName);
        if (!sprite && !held->spriteName.empty()) {
            Warn("no picture '" + held->spriteName + "'");
            return;
        }
        // Reached each sample, so the setter is called only on a change. A key with neither
        // picture nor name clears the image.
        if (image->sprite() != sprite) image->sprite(std::move(sprite));
        return;
    }
    case AnimProperty::MaterialFloat: {
        Graphic* g = target->GetComponent<Graphic>();
        if (!g || !g->material()) {
            Warn("'" + curve.path() + "' has no material for '" + curve.parameter() + "'");
            return;
        }
        g->material()->SetFloat(curve.parameter(), v.x);
        return;
    }
    }
}

namespace {
// In the order of the UpdateMode values.
constexpr std::array<std::string_view, 2> kUpdateModeNames = {"Scaled", "Unscaled"};
} // namespace

void Animator::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    // States come first: the checks on transitions and the default state below look them up by
    // name.
    for (const TemplateFields& s : f.FieldsList("states")) {
        const std::string name = s.String("name");
        std::shared_ptr<const AnimationClip> clip = s.Clip("clip");
        const float stateSpeed = s.Float("speed", 1.0f);
        if (name.empty()) {
            s.Warn("an animator state has no name; skipped");
            continue;
        }
        AddState(name, std::move(clip), stateSpeed); // logs a state without a clip
    }
    for (const TemplateFields& t : f.FieldsList("transitions")) {
        std::string from = t.String("from"); // "": from any state
        std::string to = t.String("to");
        std::string trigger = t.String("trigger");
        const float exitTime = t.Float("exitTime", -1.0f);
        const float duration = t.Float("duration", 0.0f);
        if (!HasState(to) || (!from.empty() && !HasState(from))) {
            t.Warn("transition '" + from + "' -> '" + to + "' names a state the animator does not have; skipped");
            continue;
        }
        AddTransition(std::move(from), std::move(to), std::move(trigger), exitTime, duration);
    }
    // Without this field the default remains the first state added.
    if (std::string state = f.String("defaultState"); !state.empty()) {
        if (HasState(state))
            defaultState(std::move(state));
        else
            f.Warn("default state '" + state + "' is not one of the animator's states; kept '" + m_defaultState + "'");
    }
    speed(f.Float("speed", m_speed));
    updateMode(ReadEnum(f, "updateMode", m_updateMode, kUpdateModeNames));
}

} // namespace engine
