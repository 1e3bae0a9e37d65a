#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

// How a key moves to the next one: straight, not at all (holds until the next key), or easing in and
// out (smoothstep).
enum class Interpolation { Linear = 0, Constant = 1, Smooth = 2 };

// What a curve drives, on the object its path names (relative to the animator's object, "" for itself).
// Value sizes: positions, rotations (Euler degrees) and scales 3; anchored position 2; colour 4;
// alpha and material floats 1; active 1 (0 or 1, always held); sprite a name.
enum class AnimProperty {
    LocalPosition = 0,
    LocalRotation = 1,
    LocalScale = 2,
    AnchoredPosition = 3,
    Color = 4,
    Alpha = 5, // the object's CanvasGroup when it has one, else its Graphic's colour alpha
    Active = 6,
    Sprite = 7,        // the object's Image
    MaterialFloat = 8, // a float parameter, by name, of the object's Graphic material
};

struct Keyframe {
    float time = 0;
    Vec4 value;
    std::string spriteName;         // Sprite curves only
    std::shared_ptr<Sprite> sprite; // Sprite curves: a picture given directly (else looked up by name)
    Interpolation interpolation = Interpolation::Linear; // towards the next key
};

// The keys of one property of one object, kept in time order.
class AnimationCurve {
public:
    AnimationCurve(std::string path, AnimProperty property, std::string parameter)
        : m_path(std::move(path)), m_property(property), m_parameter(std::move(parameter)) {}

    const std::string& path() const { return m_path; }
    AnimProperty property() const { return m_property; }
    const std::string& parameter() const { return m_parameter; } // material parameter name
    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool SameTarget(const AnimationCurve& o) const {
        return m_path == o.m_path && m_property == o.m_property && m_parameter == o.m_parameter;
    }

    // Adds a key (a key at the same time replaces the old one). Chainable.
    AnimationCurve& Key(float time, Vec4 value, Interpolation interpolation = Interpolation::Linear);
    AnimationCurve& Key(float time, float value, Interpolation i = Interpolation::Linear) {
        return Key(time, Vec4{value, 0, 0, 0}, i);
    }
    AnimationCurve& Key(float time, Vec2 value, Interpolation i = Interpolation::Linear) {
        return Key(time, Vec4{value.x, value.y, 0, 0}, i);
    }
    AnimationCurve& Key(float time, Vec3 value, Interpolation i = Interpolation::Linear) {
        return Key(time, Vec4{value, 0}, i);
    }
    AnimationCurve& Key(float time, Color value, Interpolation i = Interpolation::Linear) {
        return Key(time, Vec4{value.r, value.g, value.b, value.a}, i);
    }
    AnimationCurve& KeyActive(float time, bool active) {
        return Key(time, Vec4{active ? 1.0f : 0.0f, 0, 0, 0}, Interpolation::Constant);
    }
    AnimationCurve& KeySprite(float time, std::string name, std::shared_ptr<Sprite> sprite = nullptr);

    // The value at `time`: the first key's before it, the last key's after it.
    Vec4 Evaluate(float time) const;
    // The key in force at `time` (held values: active, sprite). nullptr without keys.
    const Keyframe* KeyAt(float time) const;
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    Keyframe& Insert(float time);
    std::string m_path;
    AnimProperty m_property;
    std::string m_parameter;
    std::vector<Keyframe> m_keys;
};

// A named set of curves. Clips are data: built in code or read from a template, shared read-only by
// every animator that plays them.
// - length is the latest key time unless set explicitly.
// - A looping clip wraps its time; a clip that plays once holds its last pose.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false) : m_name(std::move(name)), m_loop(loop) {}

    const std::string& name() const { return m_name; }
    bool loop() const { return m_loop; }
    void loop(bool value) { m_loop = value; }
    float length() const;
    void length(float seconds) { m_length = seconds; }

    // A new curve; "" is the animator's own object, "a/b" a descendant.
    // NOTE: the reference is valid until the next AddCurve; add its keys in the same statement.
    AnimationCurve& AddCurve(std::string path, AnimProperty property, std::string parameter = {});
    const std::vector<AnimationCurve>& curves() const { return m_curves; }

private:
    std::string m_name;
    bool m_loop;
    float m_length = -1; // < 0: from the keys
    std::vector<AnimationCurve> m_curves;
};

} // namespace engine
