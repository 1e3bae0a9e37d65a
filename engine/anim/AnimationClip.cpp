/*
 * Stores keyframes in time order and turns a time into a value. Both ways of adding a key go
 * through Insert, which keeps times sorted and unique; the binary searches in KeyAt and Evaluate
 * rely on that order. A clip's length comes from its curves' last keys unless one was set.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

Keyframe& AnimationCurve::Insert(float time) {
    auto it =
        std::lower_bound(m_keys.begin(), m_keys.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    // Resetting the whole key drops the old sprite, name and interpolation, which the caller might
    // not overwrite.
    if (it != m_keys.end() && it->time == time) {
        *it = Keyframe{};
        it->time = time;
        return *it;
    }
    Keyframe k;
    k.time = time;
    return *m_keys.insert(it, k);
}

AnimationCurve& AnimationCurve::Key(float time, Vec4 value, Interpolation interpolation) {
    Keyframe& k = Insert(time);
    k.value = value;
    k.interpolation = interpolation;
    return *this;
}

AnimationCurve& AnimationCurve::KeySprite(float time, std::string name, std::shared_ptr<Sprite> sprite) {
    Keyframe& k = Insert(time);
    k.spriteName = std::move(name);
    k.sprite = std::move(sprite);
    k.interpolation = Interpolation::Constant;
    return *this;
}

// With keys at 0, 1 and 2, time 0.5 gives key 0 and time 1 gives key 1; a time before the first
// key gives the first.
const Keyframe* AnimationCurve::KeyAt(float time) const {
    if (m_keys.empty()) return nullptr;
    auto it =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    return it == m_keys.begin() ? &m_keys.front() : &*(it - 1);
}

Vec4 AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return {};
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    const Keyframe* a = KeyAt(time);
    const Keyframe* b = a + 1; // time < last key, so a is not the last
    const float span = b->time - a->time;
    float u = span > 0 ? (time - a->time) / span : 1.0f;
    switch (a->interpolation) {
    case Interpolation::Constant:
        return a->value;
    case Interpolation::Smooth:
        // Smoothstep: u = 0.25 becomes 0.0625 × 2.5 = 0.15625.
        u = u * u * (3.0f - 2.0f * u);
        break;
    case Interpolation::Linear:
        break;
    }
    return Vec4::Lerp(a->value, b->value, u);
}

float AnimationClip::length() const {
    // An explicit 0 counts as set; only a negative value means "from the keys".
    if (m_length >= 0) return m_length;
    float end = 0;
    for (const AnimationCurve& c : m_curves)
        end = std::max(end, c.endTime());
    return end;
}

AnimationCurve& AnimationClip::AddCurve(std::string path, AnimProperty property, std::string parameter) {
    return m_curves.emplace_back(std::move(path), property, std::move(parameter));
}

} // namespace engine
