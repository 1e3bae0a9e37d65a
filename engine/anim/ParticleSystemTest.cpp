/*
 * Checks emission counts, the life of a one-shot system, the drawing schedule, seeded
 * repeatability and the two simulation spaces. Each test makes a system on its own object, changes
 * its settings directly and then steps either whole frames through the fixture or the system alone
 * through Simulate. The expected numbers follow from rate, bursts and lifetimes, so changing a
 * setting means working them out again.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineFixture {
protected:
    ParticleSystem& Make(uint32_t seed = 7) {
        ParticleSystem& ps = SceneObject::Create("Fx").AddComponent<ParticleSystem>();
        ps.randomSeed(seed);
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitExpectedCounts) {
    ParticleSystem& ps = Make();
    ParticleSettings& s = ps.settings();
    s.rateOverTime = 10;
    // Longer than the whole test, so no death disturbs the counts.
    s.startLifetime = 100;
    s.duration = 2;
    s.bursts = {{0.5f, 5, 3, 0.25f}}; // 5 at 0.5, 0.75 and 1.0 s
    StepSeconds(1.05);                // off the burst times, so frame rounding cannot move a burst across a check
    // 1.05 s at 10 a second owes 10.5, so 10 are out; the three bursts add 15.
    EXPECT_EQ(ps.particleCount(), 10u + 15u);
    StepSeconds(1.0);
    // At 2.05 s the second cycle has begun, but its first burst is due at 2.5 s.
    EXPECT_EQ(ps.particleCount(), 20u + 15u);
    StepSeconds(1.0); // looping: the next cycle bursts again
    EXPECT_EQ(ps.particleCount(), 30u + 30u);
    // One above the 60 now living, so the next second fills the last place and the rest find no
    // room.
    s.maxParticles = 61;
    StepSeconds(1.0);
    EXPECT_EQ(ps.particleCount(), 61u);
}

TEST_F(ParticleSystemTest, OneShotStopsAfterLastParticleDies) {
    ParticleSystem& ps = Make();
    ParticleSettings& s = ps.settings();
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, 8, 1, 0.01f}};
    s.startLifetime = {0.5f, 1.0f};
    s.sizeOverLifetime = {{0, 1}, {1, 0}};
    StepFrames(2);
    EXPECT_EQ(ps.particleCount(), 8u);
    MeshBuilder mesh;
    ps.BuildMesh(mesh);
    EXPECT_EQ(mesh.vertexCount(), 32u);
    // Every particle lives 1 s at most and the cycle lasts 1 s, so both are over by now.
    StepSeconds(1.1);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_TRUE(ps.isStopped());
    // The cycle time returns to 0, so the burst at 0 fires again in the very next frame.
    ps.Play();
    StepFrames(1);
    EXPECT_EQ(ps.particleCount(), 8u);
    ps.Stop(true);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, TheDrawnParticlesFollowAtTheDrawRateAndShowTheLastDeath) {
    ParticleSystem& ps = Make();
    ParticleSettings& s = ps.settings();
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 0;
    s.bursts = {{0, 4, 1, 0.01f}};
    // Outlasts the 60 counted frames, so the moves counted come from the schedule and not from a
    // death, and ends within the 0.1 s stepped afterwards.
    s.startLifetime = 1.05f;
    s.drawRate = 10;
    StepFrames(1);
    uint64_t step = ps.drawStep();
    int moves = 0;
    for (int frame = 0; frame < 60 && !ps.isStopped(); ++frame) { // one second at 60 frames a second
        StepFrames(1);
        if (ps.drawStep() != step) ++moves;
        step = ps.drawStep();
    }
    // One move either way is allowed, as frame times need not add up exactly to the interval.
    EXPECT_NEAR(moves, 10, 1) << "ten steps a second, not sixty";
    StepSeconds(0.1);
    ASSERT_TRUE(ps.isStopped());
    EXPECT_NE(ps.drawStep(), step) << "the frame the last particle died in shows it gone";
    step = ps.drawStep();
    StepFrames(10);
    EXPECT_EQ(ps.drawStep(), step) << "a stopped system asks for no redraw";
}

TEST_F(ParticleSystemTest, SameSeedGivesSameParticles) {
    auto run = [this](uint32_t seed) {
        ParticleSystem& ps = Make(seed);
        ps.settings().startSpeed = {1, 5};
        ps.settings().shape = ParticleShape::Circle;
        ps.settings().gravityModifier = 1;
        // The restart reseeds and empties the system, so earlier steps cannot affect the result.
        // 0.5 s at 10 a second gives the 5 particles expected below.
        ps.Simulate(0.5f, true);
        std::vector<Vec3> positions;
        for (const auto& p : ps.particles())
            positions.push_back(p.position);
        ps.owner().Destroy();
        return positions;
    };
    const std::vector<Vec3> a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a, b);
    // The birth places on the disc are random, so another seed shows in the positions.
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenSystemMoves) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem& ps = Make();
        ps.settings().simulationSpace = space;
        ps.settings().startSpeed = 0;
        ps.settings().shape = ParticleShape::Point;
        // 0.15 s owes 1.5 particles, so exactly one is born, at the system's origin and with no
        // speed.
        ps.Simulate(0.15f, true);
        ASSERT_EQ(ps.particleCount(), 1u);
        ps.transform().localPosition({100, 0, 0});
        MeshBuilder mesh;
        ps.BuildMesh(mesh);
        // Corners 0 and 2 lie opposite each other, so their midpoint is the particle's centre
        // whatever its size.
        const float centreX = (mesh.vertices[0].position.x + mesh.vertices[2].position.x) * 0.5f;
        // A world particle stays at x = 0, which is -100 seen from a system moved to 100; a local
        // one moves along and stays at 0.
        EXPECT_FLOAT_EQ(centreX, space == SimulationSpace::World ? -100.0f : 0.0f);
        ps.owner().Destroy();
    }
}

} // namespace
} // namespace engine
