#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/UIVertex.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

// A float that is a constant (min == max) or picked uniformly in [min, max] per particle.
struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

// A colour that is a constant or picked between two colours per particle.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

// Keys of a value over a particle's normalized age (0 born, 1 dead), linear between keys.
struct ColorKey {
    float time = 0;
    Color color;
};
struct FloatKey {
    float time = 0;
    float value = 1;
};

struct ParticleBurst {
    float time = 0; // seconds into each cycle of the system
    int count = 10;
    int cycles = 1; // 0: every interval, for ever
    float interval = 0.01f;
};

enum class ParticleShape { Point = 0, Box = 1, Circle = 2, Cone = 3 };
enum class SimulationSpace { Local = 0, World = 1 };

// What a particle system emits and how; read and changed through ParticleSystem::settings().
struct ParticleSettings {
    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxFloat startRotation{0.0f};
    MinMaxColor startColor;
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vec3 boxSize{1, 1, 1};
    // Over lifetime; empty lists leave the start values alone.
    std::vector<ColorKey> colorOverLifetime;
    std::vector<FloatKey> sizeOverLifetime;
    // Drawing.
    std::shared_ptr<Material> material;
    // Times a second (of real time) the drawn particles catch up with the simulation; 0: every frame.
    // A slow soft effect (drifting fog) looks the same at a fraction of the frame rate and costs a
    // redraw of everything under it only that often.
    float drawRate = 0;
};

// A small CPU particle system for stage effects.
// - Emission: rateOverTime particles per second plus bursts, for `duration` seconds, then again from the
//   start when looping. Nothing is emitted beyond maxParticles.
// - Shapes emit in the system's local space: Point from the origin in a random direction; Box from a
//   random point of the box along +z; Circle from a random point of the disc in the x-y plane, outwards;
//   Cone from a random point of its base disc, within `angle` degrees of +z.
// - Each particle gets start lifetime, speed, size, rotation (degrees about z) and colour, each constant
//   or random in a range; colour and size over lifetime multiply them. Gravity pulls along world −y
//   at 9.81 × gravityModifier.
// - World simulation space keeps particles where they were born when the system moves; Local moves
//   them with it.
// - Play starts (or resumes) emission; Stop ends it and lets the living particles run out (or clears
//   them); Clear removes them. A system that is not looping stops by itself once its duration is over
//   and its last particle died.
// - Random numbers come from `randomSeed`, so a run with the same seed and steps is the same.
// - BuildMesh fills a quad per particle facing −z, in the system's local space; a UIParticles graphic
//   on the same object draws it on a canvas, and redraws when drawStep() moves: every frame the system
//   lives, or drawRate times a second (then between steps the loop may wait on input until the next).
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vec3 position; // local or world, by simulation space
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        Color color;
    };

    ParticleSettings& settings() { return m_settings; }
    const ParticleSettings& settings() const { return m_settings; }

    uint32_t randomSeed() const { return m_seed; }
    void randomSeed(uint32_t seed);

    void Play();
    void Stop(bool clear = false);
    void Pause() { m_paused = true; }
    void Clear() {
        m_particles.clear();
        ++m_drawStep;
    }
    // Advances by `seconds` (may be called while paused or stopped, as for playing on unscaled time
    // under a paused game). With restart, starts from a clean system first.
    void Simulate(float seconds, bool restart = false);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_playing && m_emitting; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    float time() const { return m_time; }
    size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // One quad per particle in the system's local space, uv 0..1, coloured.
    void BuildMesh(MeshBuilder& mesh) const;
    // Moves whenever what BuildMesh gives should reach the screen.
    uint64_t drawStep() const { return m_drawStep; }

    void ReadFields(const TemplateFields& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Random01();
    float Pick(const MinMaxFloat& v);
    void Emit(int count);
    void EmitOne();
    void EmitBursts(float from, float to);
    void Advance(float dt);
    void StepParticles(float dt);
    void FollowOnScreen(float realSeconds);
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    uint32_t m_seed = 1;
    uint32_t m_state = 1;
    float m_time = 0;      // seconds into the current cycle
    float m_emitCarry = 0; // fractional particles owed by rateOverTime
    bool m_playing = false;
    bool m_emitting = false;
    bool m_paused = false;
    uint64_t m_drawStep = 0;
    float m_sinceDrawStep = 0; // real seconds since drawStep last moved
};

} // namespace engine
