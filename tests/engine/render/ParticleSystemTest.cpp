/*
 * Checks the life of a particle effect: burst, ageing, death, stopping and clearing. The fixture
 * places each effect on an object in its own world; a test then plays it and moves time on through
 * the world, never through the effect itself. Simple() gives fixed numbers, so particle counts can
 * be compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace rg {
namespace {

ParticleSettings Simple() {
  ParticleSettings s;
  s.maxParticles = 10;
  s.burstCount = 6;
  // Equal minimum and maximum leave no random spread, so all particles of a burst die together.
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  s.duration = 0.2f;
  return s;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& Make(ParticleSettings settings) {
    Object& o = world.CreateObject("Effect");
    o.transform().SetPosition({1, 2, 3});
    return o.AddComponent<ParticleSystem>(std::move(settings));
  }
  World world;
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstAtTheObject) {
  ParticleSystem& fx = Make(Simple());
  world.Step();
  EXPECT_TRUE(fx.particles().empty());
  fx.Play();
  ASSERT_EQ(fx.particles().size(), 6u);
  EXPECT_EQ(fx.particles()[0].position, Vec3(1, 2, 3));
  EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLife) {
  ParticleSystem& fx = Make(Simple());
  fx.Play();
  // At 0.45 s the six particles are still short of their 0.5 s life; 0.1 s more brings them to
  // 0.55 s. The 0.2 s duration is over by then too, so nothing is left to emit and the effect is
  // no longer alive.
  world.Advance(0.45);
  EXPECT_EQ(fx.particles().size(), 6u);
  world.Advance(0.1);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.isAlive());
}

TEST_F(ParticleSystemTest, PoolNeverGrowsPastItsSize) {
  ParticleSettings s = Simple();
  s.emissionRate = 1000;
  s.loop = true;
  ParticleSystem& fx = Make(s);
  fx.Play();
  fx.Play();
  world.StepFrames(10);
  EXPECT_EQ(fx.particles().size(), 10u);
  // The size alone would not show a reallocation; the capacity proves that the storage stayed
  // within the pool as well.
  EXPECT_LE(fx.particles().capacity(), 10u);
}

TEST_F(ParticleSystemTest, FrozenWhileGameTimeStands) {
  ParticleSystem& fx = Make(Simple());
  fx.Play();
  world.time().timeScale = 0;
  world.Advance(2);
  EXPECT_EQ(fx.particles().size(), 6u);
  EXPECT_FLOAT_EQ(fx.particles()[0].age, 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
  ParticleSettings s = Simple();
  s.emissionRate = 60;
  s.loop = true;
  ParticleSystem& fx = Make(s);
  fx.Play();
  fx.Stop();
  world.Step();
  // Looping at 60 per second would add particles during the step, so exactly 6 means that Stop()
  // ended emission but kept the living ones.
  EXPECT_EQ(fx.particles().size(), 6u);
  fx.Stop(true);
  EXPECT_TRUE(fx.particles().empty());
}

TEST_F(ParticleSystemTest, DeactivatingTheObjectClearsTheEffect) {
  ParticleSystem& fx = Make(Simple());
  world.Step();
  fx.Play();
  fx.object().SetActive(false);
  EXPECT_FALSE(fx.isAlive());
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGamesRandomSequenceAlone) {
  World other;
  ParticleSystem& fx = Make(ParticleSettings::Confetti());
  fx.Play();
  // Both worlds start with the same random sequence. Had the effect drawn even one number from its
  // world's generator, the next values would differ.
  EXPECT_EQ(world.random().NextU32(), other.random().NextU32());
}

TEST_F(ParticleSystemTest, ConeOfZeroSendsEveryParticleAlongTheObjectsUp) {
  ParticleSettings s = Simple();
  s.coneAngle = 0;
  s.speedMin = s.speedMax = 3;
  ParticleSystem& fx = Make(s);
  fx.object().transform().SetEulerAngles({0, 0, 90});  // up turned to −x
  fx.Play();
  // Read before any step, so these are the starting velocities: speed 3 along the turned up axis
  // gives (−3, 0, 0).
  for (const Particle& p : fx.particles()) {
    EXPECT_NEAR(p.velocity.x, -3, 1e-3);
    EXPECT_NEAR(p.velocity.y, 0, 1e-3);
  }
}

}  // namespace
}  // namespace rg
