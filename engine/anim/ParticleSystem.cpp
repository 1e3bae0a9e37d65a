/*
 * Emits, moves and meshes the particles of one system. Update runs Advance, which first ages and
 * moves the living particles and then emits new ones for the time that passed, and after it
 * FollowOnScreen, which decides whether the result is due on screen. Random choices share one
 * generator state, so the number and order of draws are part of what a seed reproduces. ReadFields
 * fills the settings from a template, and BuildMesh turns particles and settings into quads
 * without changing either.
 */
#include "engine/anim/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Keys must be sorted by time, since the first key at or past t ends the search. Before the first
// key and after the last the end colours hold. Two keys at one time make a hard step: t equal to
// it gives the earlier key's colour, a later t blends from the second. An empty list gives white,
// the neutral factor in ColorAt.
Color Evaluate(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    return keys.back().color;
}

float Evaluate(const std::vector<FloatKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return Lerp(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    return keys.back().value;
}

} // namespace

// Restarts the random sequence. m_seed keeps the value as given, even 0, so the getter returns
// what was set; the replacement goes into m_state alone.
void ParticleSystem::randomSeed(uint32_t seed) {
    m_seed = seed;
    m_state = seed ? seed : 0x9e3779b9u; // xorshift must not start at 0
}

float ParticleSystem::Random01() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits are what a float holds exactly, so the result stays below 1: at most
    // 16777215 / 16777216.
    return static_cast<float>(m_state >> 8) * (1.0f / 16777216.0f);
}

// A constant takes no random number. Turning one into a range therefore shifts every later draw of
// the same seed.
float ParticleSystem::Pick(const MinMaxFloat& v) {
    return v.min == v.max ? v.min : Lerp(v.min, v.max, Random01());
}

void ParticleSystem::Awake() {
    randomSeed(m_seed);
    if (m_settings.playOnAwake) Play();
}

// On a system that is already playing this just lifts a pause and keeps the cycle's time and
// carry. Otherwise a new cycle starts at 0, beside any particles still living from before.
void ParticleSystem::Play() {
    m_paused = false;
    if (m_playing) return;
    ++m_drawStep;
    m_playing = true;
    m_emitting = true;
    m_time = 0;
    m_emitCarry = 0;
}

// Without clear, the living particles keep isStopped() false, so Update goes on ageing them until
// the last one dies.
void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_emitting = false;
    m_paused = false;
    if (clear) Clear();
    ++m_drawStep;
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        Clear();
        randomSeed(m_seed);
        // Play returns early while m_playing is set, which would leave the old cycle time and
        // carry in place.
        m_playing = false;
        Play();
    }
    // Advance refuses to run while paused, so the pause is lifted for this one call and put back
    // after it. A restart has already ended the pause through Play.
    const bool paused = m_paused;
    m_paused = false;
    Advance(seconds);
    m_paused = paused;
    ++m_drawStep;
}

void ParticleSystem::Update() {
    // Tested before the step, so the frame in which the last particle dies still reaches
    // FollowOnScreen and gets drawn without it.
    if (m_paused || isStopped()) return;
    Advance(m_settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    FollowOnScreen(Time::unscaledDeltaTime());
}

// Moves drawStep after a frame the particles changed in: at once, or on drawRate's schedule. The last
// particle's death always shows.
void ParticleSystem::FollowOnScreen(float realSeconds) {
    const float rate = m_settings.drawRate;
    if (!(rate > 0) || isStopped()) {
        ++m_drawStep;
        if (!isStopped()) Application::KeepAwake();
        return;
    }
    const float interval = 1.0f / rate;
    m_sinceDrawStep += std::max(0.0f, realSeconds);
    if (m_sinceDrawStep >= interval) {
        ++m_drawStep;
        // Whole intervals missed in a long frame collapse into one step, and the remainder keeps
        // the rhythm. At drawRate 10, 0.09 s waited plus a 0.25 s frame gives 0.34: one step, 0.04
        // s kept, and the next frame wanted within 0.06 s.
        m_sinceDrawStep = std::fmod(m_sinceDrawStep, interval);
    }
    Application::WakeWithin(interval - m_sinceDrawStep);
}

void ParticleSystem::Advance(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps. An infinite
    // step would keep the loop below from using up its time.
    if (m_paused || !(dt > 0) || !std::isfinite(dt)) return;
    // Runs before emission, so the dead make room under maxParticles and the newborn stay at age 0
    // in their birth place until the next step.
    StepParticles(dt);
    const ParticleSettings& s = m_settings;
    float remaining = dt;
    while (m_playing && m_emitting && remaining > 0) {
        if (!(s.duration > 0)) { // a cycle of no length emits nothing
            m_emitting = false;
            break;
        }
        // Cuts the step at the end of the cycle. With duration 2, m_time 1.9 and dt 0.3, the loop
        // runs 0.1 s to the end, wraps, then runs 0.2 s of the next cycle.
        const float step = std::min(remaining, s.duration - m_time);
        const float from = m_time, to = m_time + step;
        // Fractions add up across frames and cycles: 10 a second at 60 frames a second owes 1/6
        // per frame, so about every sixth frame emits one. The whole part is paid off even when
        // Emit finds no room, so a full system builds up no backlog.
        m_emitCarry += std::max(0.0f, s.rateOverTime) * step;
        const int count = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(count);
        Emit(count);
        EmitBursts(from, to);
        m_time = to;
        remaining -= step;
        if (m_time >= s.duration) {
            if (s.looping)
                m_time = 0;
            else
                m_emitting = false;
        }
    }
    // Emission is over and nobody is left: a one-shot system ends here, and a later Play can start
    // it afresh.
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

// The window is half-open, so a burst on the border of two steps belongs to the later one and
// fires once. With time 0.5, interval 0.25 and the window [0.7, 0.8), first is ceil(0.8) = 1,
// which fires at 0.75; k = 2 at 1.0 ends the loop.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : m_settings.bursts) {
        if (b.count <= 0) continue;
        // Keeps the division below finite and lets k × interval grow, which is what ends a burst
        // with unlimited cycles.
        const float interval = std::max(b.interval, 1e-4f);
        // Burst k fires at b.time + k × interval; find those in [from, to).
        const int first = std::max(0, static_cast<int>(std::ceil((from - b.time) / interval - 1e-6f)));
        for (int k = first; b.cycles <= 0 || k < b.cycles; ++k) {
            const float at = b.time + static_cast<float>(k) * interval;
            if (at >= to || at >= m_settings.duration) break;
            // The small tolerance in `first` may pick a burst just before the window; this test
            // leaves it to the step it belongs to.
            if (at >= from) Emit(b.count);
        }
    }
}

void ParticleSystem::Emit(int count) {
    // Room for as many as may live at once, taken with the first: a system that fills up over its
    // first seconds then never grows its list on a later frame.
    const size_t most = static_cast<size_t>(std::max(0, m_settings.maxParticles));
    if (count > 0 && m_particles.capacity() < most) m_particles.reserve(most);
    // Compared as int, so a negative maxParticles set through settings() emits nothing instead of
    // turning into a huge unsigned limit.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_settings.maxParticles; ++i)
        EmitOne();
}

// Draws shape, lifetime, size, rotation, colour and speed in that order. Reordering these steps
// changes what a given seed produces.
void ParticleSystem::EmitOne() {
    const ParticleSettings& s = m_settings;
    Vec3 position{}, direction{0, 0, 1};
    switch (s.shape) {
    case ParticleShape::Point: {
        // A uniform z with a uniform angle about it spreads directions evenly over the sphere; two
        // uniform angles would crowd them at the poles.
        const float z = Random01() * 2.0f - 1.0f, phi = Random01() * 2.0f * kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(phi), r * std::sin(phi), z};
        break;
    }
    case ParticleShape::Box:
        // A braced list evaluates its parts from left to right, so x, y and z take their random
        // numbers in a fixed order.
        position = {(Random01() - 0.5f) * s.boxSize.x, (Random01() - 0.5f) * s.boxSize.y,
                    (Random01() - 0.5f) * s.boxSize.z};
        break;
    case ParticleShape::Circle:
    case ParticleShape::Cone: {
        // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        const float u = std::sqrt(Random01()), theta = Random01() * 2.0f * kPi;
        const float r = s.radius * u;
        position = {r * std::cos(theta), r * std::sin(theta), 0};
        if (s.shape == ParticleShape::Circle) {
            direction = {std::cos(theta), std::sin(theta), 0};
        } else {
            // Tilt grows from the axis at the centre to `angle` at the rim.
            const float tilt = std::clamp(s.angle, 0.0f, 90.0f) * kDegToRad * (s.radius > 0 ? u : Random01());
            direction = {std::sin(tilt) * std::cos(theta), std::sin(tilt) * std::sin(theta), std::cos(tilt)};
        }
        break;
    }
    }
    Particle p;
    // ColorAt and SizeAt divide by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-4f, Pick(s.startLifetime));
    p.size = Pick(s.startSize);
    p.rotation = Pick(s.startRotation);
    p.color = s.startColor.min == s.startColor.max ? s.startColor.min
                                                   : Color::Lerp(s.startColor.min, s.startColor.max, Random01());
    p.position = position;
    p.velocity = direction * Pick(s.startSpeed);
    // Converted once, at birth, so later moves of the transform leave world particles where they
    // are.
    if (s.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(p.position);
        p.velocity = t.TransformDirection(p.velocity);
    }
    m_particles.push_back(p);
}

void ParticleSystem::StepParticles(float dt) {
    const ParticleSettings& s = m_settings;
    Vec3 gravity{0, -kGravity * s.gravityModifier, 0};
    if (s.simulationSpace == SimulationSpace::Local && gravity != Vec3{})
        gravity = transform().rotation().Inverse() * gravity; // world down, seen from the system
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so the path depends a little on the step size. From
        // rest at 9.81, one step of 0.1 s falls 0.0981, two of 0.05 s fall about 0.0736.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

// The curve is read at draw time, so a changed curve shows on particles already living.
Color ParticleSystem::ColorAt(const Particle& p) const {
    return p.color * Evaluate(m_settings.colorOverLifetime, Clamp01(p.age / p.lifetime));
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return p.size * Evaluate(m_settings.sizeOverLifetime, Clamp01(p.age / p.lifetime));
}

void ParticleSystem::BuildMesh(MeshBuilder& mesh) const {
    const bool world = m_settings.simulationSpace == SimulationSpace::World;
    // World particles are brought back into the system's space, because the mesh is given in that
    // space in both modes.
    const Mat4 toLocal = world ? transform().worldToLocalMatrix() : Mat4::Identity();
    static const Vec2 kUvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Sized as the particle list is (for the fullest the system may get), so a later frame with more
    // particles never grows it.
    mesh.vertices.reserve(m_particles.capacity() * 4);
    mesh.indices.reserve(m_particles.capacity() * 6);
    for (const Particle& p : m_particles) {
        const Vec3 centre = world ? toLocal.MultiplyPoint3x4(p.position) : p.position;
        const float half = SizeAt(p) * 0.5f;
        const float c = std::cos(p.rotation * kDegToRad), s = std::sin(p.rotation * kDegToRad);
        // Same corner order as kUvs; changing one without the other would turn or mirror the
        // texture.
        const Vec2 offsets[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
        Vec3 corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 o = offsets[i];
            corners[i] = centre + Vec3{o.x * c - o.y * s, o.x * s + o.y * c, 0};
        }
        mesh.AddQuad(corners, kUvs, ColorAt(p).ToRGBA32());
    }
}

namespace {

// In the order of the enum's values, as is kSpaceNames: ReadEnum gets the names alone, so position
// ties a name to its value.
constexpr std::array<std::string_view, 4> kShapeNames = {"Point", "Box", "Circle", "Cone"};
constexpr std::array<std::string_view, 2> kSpaceNames = {"Local", "World"};

// A constant (5) or a range picked from per particle ([2, 8]).
MinMaxFloat ReadMinMax(const TemplateFields& f, std::string_view key, MinMaxFloat fallback) {
    const nlohmann::json* raw = f.Raw(key);
    if (!raw) return fallback;
    if (raw->is_number()) return MinMaxFloat(f.Float(key, fallback.min));
    // The order of the two ends does not matter to Pick, which blends from one to the other.
    if (const std::vector<float> range = f.FloatList(key); range.size() == 2) return {range[0], range[1]};
    f.Warn("key '" + std::string(key) + "' expects a number or [min, max]; using the default");
    return fallback;
}

// A colour ("#FFFFFF") or a range picked from per particle ({"min": ..., "max": ...}).
MinMaxColor ReadMinMax(const TemplateFields& f, std::string_view key, MinMaxColor fallback) {
    const nlohmann::json* raw = f.Raw(key);
    if (!raw) return fallback;
    if (!raw->is_object()) return MinMaxColor(f.Color(key, fallback.min));
    // Either end may be left out and then keeps the fallback's colour.
    const TemplateFields range = f.Fields(key);
    return {range.Color("min", fallback.min), range.Color("max", fallback.max)};
}

} // namespace

// Each value passes in its current setting as the fallback, so a key the template leaves out
// changes nothing.
void ParticleSystem::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    ParticleSettings& s = m_settings;
    s.duration = f.Float("duration", s.duration);
    s.looping = f.Bool("looping", s.looping);
    s.playOnAwake = f.Bool("playOnAwake", s.playOnAwake);
    s.startLifetime = ReadMinMax(f, "startLifetime", s.startLifetime);
    s.startSpeed = ReadMinMax(f, "startSpeed", s.startSpeed);
    s.startSize = ReadMinMax(f, "startSize", s.startSize);
    s.startRotation = ReadMinMax(f, "startRotation", s.startRotation);
    s.startColor = ReadMinMax(f, "startColor", s.startColor);
    s.gravityModifier = f.Float("gravityModifier", s.gravityModifier);
    s.simulationSpace = ReadEnum(f, "simulationSpace", s.simulationSpace, kSpaceNames);
    s.useUnscaledTime = f.Bool("useUnscaledTime", s.useUnscaledTime);
    s.maxParticles = std::max(0, f.Int("maxParticles", s.maxParticles));
    s.rateOverTime = f.Float("rateOverTime", s.rateOverTime);
    for (const TemplateFields& b : f.FieldsList("bursts"))
        s.bursts.push_back({b.Float("time", 0.0f), b.Int("count", 10), b.Int("cycles", 1), b.Float("interval", 0.01f)});
    s.shape = ReadEnum(f, "shape", s.shape, kShapeNames);
    s.radius = f.Float("radius", s.radius);
    s.angle = f.Float("angle", s.angle);
    s.boxSize = f.Vec3("boxSize", s.boxSize);
    for (const TemplateFields& k : f.FieldsList("colorOverLifetime"))
        s.colorOverLifetime.push_back({k.Float("time", 0.0f), k.Color("color", Color::White())});
    for (const TemplateFields& k : f.FieldsList("sizeOverLifetime"))
        s.sizeOverLifetime.push_back({k.Float("time", 0.0f), k.Float("value", 1.0f)});
    // The curves are evaluated as sorted keys; a template may list them in any order.
    std::stable_sort(s.colorOverLifetime.begin(), s.colorOverLifetime.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    // Stable, so keys sharing a time keep their listed order, which decides the two sides of a
    // hard step.
    std::stable_sort(s.sizeOverLifetime.begin(), s.sizeOverLifetime.end(),
                     [](const FloatKey& a, const FloatKey& b) { return a.time < b.time; });
    s.material = ReadMaterial(f, "material", s.material);
    s.drawRate = std::max(0.0f, f.Float("drawRate", s.drawRate));
    // The casts carry the full unsigned range through a signed field: -1 in a template becomes
    // 4294967295, and a large m_seed used as fallback comes back unchanged.
    randomSeed(static_cast<uint32_t>(f.Int("randomSeed", static_cast<int>(m_seed))));
}

} // namespace engine
