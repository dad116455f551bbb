/*
 * Drives a ParticleSystem through emission, readback, replacement, stepping, disabling and
 * cloning, all inside a live Engine. Each test has an Engine in place before it creates an object,
 * sets up a system with fixed start values and a cap of 10 particles, and then reads the particles
 * back through GetParticles. Particles age and move when engine.Step runs, so tests that do not
 * step compare exactly what was emitted or set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

// Takes no engine argument, so callers construct an Engine first. The maximum of 10 is small
// enough for the tests to run into it.
ParticleSystem* MakeSystem(Vector3 position) {
  GameObject* object = GameObject::Create("Coins");
  object->transform()->SetPosition(position);
  auto* system = object->AddComponent<ParticleSystem>();
  system->main.startSpeed = 2;
  system->main.startLifetime = 1;
  system->main.startSize = 0.3f;
  system->main.startColor = Color(1, 0.8f, 0, 1);
  system->main.maxParticles = 10;
  return system;
}

// Builds and drops its own engine on every call, so the random source starts again from `seed`.
// The particles are returned by value because the system is gone by then.
std::vector<Particle> Emitted(uint64_t seed, int count) {
  engine::Engine engine({seed});
  ParticleSystem* system = MakeSystem(Vector3(1, 2, 3));
  system->Emit(count);
  std::vector<Particle> out;
  system->GetParticles(out);
  return out;
}

TEST(ParticleSystemTest, EmitsFromTheObjectWithTheStartValuesUpToTheMaximum) {
  engine::Engine engine;
  ParticleSystem* system = MakeSystem(Vector3(1, 2, 3));
  system->Emit(4);
  EXPECT_EQ(system->particleCount(), 4);
  // Four are alive, so only 6 of these 20 fit under the maximum of 10. The negative count below
  // must neither add nor remove.
  system->Emit(20);
  EXPECT_EQ(system->particleCount(), 10);
  system->Emit(-3);
  EXPECT_EQ(system->particleCount(), 10);
  std::vector<Particle> out;
  system->GetParticles(out);
  for (const Particle& p : out) {
    EXPECT_EQ(p.position, Vector3(1, 2, 3));
    // The direction is random, so only the speed is predictable, and it carries rounding from the
    // vector maths; the other values are plain copies and compare exactly.
    EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
    EXPECT_EQ(p.remainingLifetime, 1);
    EXPECT_EQ(p.startLifetime, 1);
    EXPECT_EQ(p.startSize, 0.3f);
    EXPECT_EQ(p.startColor, Color(1, 0.8f, 0, 1));
  }
}

TEST(ParticleSystemTest, DirectionsComeFromTheSeededRandomSource) {
  std::vector<Particle> a = Emitted(7, 5);
  std::vector<Particle> b = Emitted(7, 5);
  std::vector<Particle> c = Emitted(8, 5);
  ASSERT_EQ(a.size(), 5u);
  bool allSame = true, anyDiffers = false;
  for (size_t i = 0; i < a.size(); ++i) {
    allSame = allSame && a[i].velocity == b[i].velocity;
    anyDiffers = anyDiffers || a[i].velocity != c[i].velocity;
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDiffers);
  // Guards against a source that repeats one direction for the whole burst, which both seed checks
  // above could miss.
  EXPECT_NE(a[0].velocity, a[1].velocity);
}

TEST(ParticleSystemTest, GetCopiesAsManyAsFitAndLeavesTheRest) {
  engine::Engine engine;
  ParticleSystem* system = MakeSystem(Vector3());
  system->Emit(3);
  // Three particles go into five slots: 0 to 2 are written, slot 3 keeps its default lifetime of 0
  // and slot 4 keeps the marker 42.
  Particle records[5];
  records[4].remainingLifetime = 42;
  EXPECT_EQ(system->GetParticles(records, 5), 3);
  EXPECT_EQ(records[2].remainingLifetime, 1);
  EXPECT_EQ(records[3].remainingLifetime, 0);
  EXPECT_EQ(records[4].remainingLifetime, 42);
  Particle two[2];
  EXPECT_EQ(system->GetParticles(two, 2), 2);
}

TEST(ParticleSystemTest, SetReplacesTheParticlesAndGetReadsThemBack) {
  engine::Engine engine;
  ParticleSystem* system = MakeSystem(Vector3());
  // Six particles exist beforehand, so a size of 2 afterwards shows that SetParticles replaces and
  // does not append.
  system->Emit(6);
  std::vector<Particle> records(2);
  records[0].position = Vector3(5, 0, 0);
  records[0].velocity = Vector3(0, 1, 0);
  records[0].angularVelocity = 90;
  records[0].remainingLifetime = 0.5f;
  records[0].rotation = 10;
  records[1].position = Vector3(-5, 0, 0);
  records[1].remainingLifetime = 2;
  system->SetParticles(records.data(), 2);
  std::vector<Particle> back;
  system->GetParticles(back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].position, Vector3(5, 0, 0));
  EXPECT_EQ(back[0].velocity, Vector3(0, 1, 0));
  EXPECT_EQ(back[0].angularVelocity, 90);
  EXPECT_EQ(back[0].remainingLifetime, 0.5f);
  EXPECT_EQ(back[0].rotation, 10);
  EXPECT_EQ(back[1].position, Vector3(-5, 0, 0));

  std::vector<Particle> many(30);
  system->SetParticles(many.data(), 30);
  EXPECT_EQ(system->particleCount(), 10) << "no more than the maximum";
}

TEST(ParticleSystemTest, MovesAtPassSixAndDropsTheDeadKeepingOrder) {
  engine::Engine engine;
  ParticleSystem* system = MakeSystem(Vector3());
  system->main.gravityModifier = 1;
  // Record 0 checks motion, spin and ageing, record 1 dies, and record 2 must move up to index 1
  // while staying behind record 0.
  std::vector<Particle> records(3);
  records[0].velocity = Vector3(1, 0, 0);
  records[0].remainingLifetime = 1;
  records[0].angularVelocity = 60;
  records[1].remainingLifetime = 0.01f;  // gone after the first frame
  records[2].position = Vector3(0, 10, 0);
  records[2].remainingLifetime = 1;
  system->SetParticles(records.data(), 3);

  engine.Step(Engine::kFixedStep);
  std::vector<Particle> out;
  system->GetParticles(out);
  ASSERT_EQ(out.size(), 2u);
  float dt = Engine::kFixedStep;
  EXPECT_NEAR(out[0].position.x, dt, 1e-6f);
  EXPECT_NEAR(out[0].velocity.y, -9.81f * dt, 1e-5f);
  // The spin of 60 for one step gives 1, so a step is 1/60. That is also why a lifetime of 0.01
  // does not survive the first one.
  EXPECT_NEAR(out[0].rotation, 1, 1e-5f);
  EXPECT_NEAR(out[0].remainingLifetime, 1 - dt, 1e-6f);
  // This particle started at rest, so having moved at all after one step means gravity changed the
  // velocity before the velocity moved the position.
  EXPECT_LT(out[1].position.y, 10);

  // With the step above this makes 61, one more than a lifetime of 1 needs, which absorbs rounding
  // in the repeated subtraction.
  for (int i = 0; i < 60; ++i) engine.Step(Engine::kFixedStep);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystemTest, ADisabledSystemHoldsStill) {
  engine::Engine engine;
  ParticleSystem* system = MakeSystem(Vector3());
  system->Emit(2);
  system->SetEnabled(false);
  // 120 steps are twice the start lifetime, so an enabled system would have lost both particles.
  for (int i = 0; i < 120; ++i) engine.Step(Engine::kFixedStep);
  EXPECT_EQ(system->particleCount(), 2);
  std::vector<Particle> out;
  system->GetParticles(out);
  EXPECT_EQ(out[0].position, Vector3());
}

TEST(ParticleSystemTest, ACloneHasTheSettingsButNoParticles) {
  engine::Engine engine;
  ParticleSystem* system = MakeSystem(Vector3());
  system->Emit(3);
  auto* copy = Instantiate(*system)->GetComponent<ParticleSystem>();
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_EQ(copy->main.maxParticles, 10);
  EXPECT_EQ(engine.particleSystems().size(), 2u);
}

}  // namespace
}  // namespace engine
