/*
 * Drives ParticleSystem either directly with simulate or through game frames of 0.1 s, and
 * compares counts and positions with values worked out by hand. Emission, ageing and motion all
 * advance in fixed slices, so the exact numbers depend on the slice in which a particle is made.
 * The last test follows a parent and child through play, the end of emission and the stop actions.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

ParticleSystem* makeSystem(const char* name, Transform* parent = nullptr) {
  auto* system = GameObject::create(name, parent)->addComponent<ParticleSystem>();
  // Leaves the test free to set up the modules before it calls play itself.
  system->main.playOnAwake = false;
  return system;
}

TEST(ParticleSystem, EmitsAtItsRateAndBurstsThenAgesParticlesOut) {
  TestGame game(0.1);
  ParticleSystem* system = makeSystem("sparks");
  system->main.duration = 1.0f;
  system->main.startLifetime = 0.25f;
  system->emission.rateOverTime = 20.0f;
  system->emission.bursts = {{0.0f, 5}, {0.5f, 7}};
  system->play();
  system->simulate(0.1f);
  // The burst at time 0 gives 5, and 20 per second over 0.1 s gives 2.
  EXPECT_EQ(system->particleCount(), 5 + 2);
  // Steps of 0.1 s; a particle made in a step starts at age 0, so at 0.4 s the first burst is 0.3 s old.
  system->simulate(0.3f);
  // With a lifetime of 0.25 s, only the particles aged 0, 0.1 and 0.2 s remain, two from each
  // step.
  EXPECT_EQ(system->particleCount(), 2 * 3);
  system->simulate(0.2f);
  // At 0.6 s three steps' worth of rate particles are alive again, plus the 7 from the burst at
  // 0.5 s.
  EXPECT_EQ(system->particleCount(), 2 * 3 + 7);
  EXPECT_TRUE(system->isPlaying());
  system->stop(true, true);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
}

TEST(ParticleSystem, GravitySimulationSpeedAndVelocityOverLifetimeMoveParticles) {
  TestGame game(0.1);
  ParticleSystem* system = makeSystem("drop");
  system->main.startSpeed = 0.0f;
  system->main.gravityModifier = 1.0f;
  system->main.simulationSpeed = 2.0f;
  system->emission.rateOverTime = 0.0f;
  system->emission.bursts = {{0.0f, 1}};
  system->velocityOverLifetime.enabled = true;
  // Both keys hold 3, so the speed along x is constant.
  system->velocityOverLifetime.x = AnimationCurve({{0, 3, 0, 0}, {1, 3, 0, 0}});
  system->play();
  game.step(5);  // 0.5 s of game time is 1 s of simulation
  ASSERT_EQ(system->particleCount(), 1);
  // Ten 0.1 s steps; made at the end of the first, the particle falls for nine, semi-implicitly.
  const ParticleSystem::Particle& p = system->particles().front();
  // Speed grows before each move, so the drops add up as 1 + 2 + ... + 9 = 45 units of 9.81 * 0.1
  // * 0.1, about 4.41 down.
  EXPECT_NEAR(p.position.y, -9.81f * 0.01f * 45.0f, 1e-3f);
  EXPECT_NEAR(p.position.x, 3.0f * 0.9f, 1e-3f);
  system->main.simulationSpeed = 0.0f;
  const int before = system->particleCount();
  game.step(3);
  EXPECT_EQ(system->particleCount(), before);
}

TEST(ParticleSystem, PlaysAndStopsWithChildrenAndReturnsAfterItsDuration) {
  TestGame game(0.1);
  ParticleSystem* parent = makeSystem("burst");
  ParticleSystem* child = makeSystem("smoke", parent->transform());
  for (ParticleSystem* s : {parent, child}) {
    s->main.loop = false;
    s->main.duration = 0.2f;
    s->main.startLifetime = 0.3f;
    s->emission.rateOverTime = 0;
    s->emission.bursts = {{0.0f, 3}};
  }
  parent->main.stopAction = ParticleSystem::StopAction::Callback;
  child->main.stopAction = ParticleSystem::StopAction::Disable;
  int returned = 0;
  parent->stopped().connect([&] { ++returned; });
  parent->play();
  EXPECT_TRUE(child->isPlaying());
  game.step(3);
  // At 0.3 s the 0.2 s of emission are over, but the burst is only 0.2 s old, so the system has
  // not stopped yet and the callback must wait.
  EXPECT_FALSE(parent->isEmitting());
  EXPECT_EQ(returned, 0);
  game.step(3);
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->gameObject()->activeSelf());
  game.step(5);
  EXPECT_EQ(returned, 1);

  // Plays the parent alone; the child's object was made inactive by its stop action.
  parent->play(false);
  game.step();
  parent->stop();
  EXPECT_TRUE(parent->isPlaying());  // live particles finish their lives
  EXPECT_EQ(parent->particleCount(), 3);
}

}  // namespace
}  // namespace carom
