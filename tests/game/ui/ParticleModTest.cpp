/*
 * Checks a run of particles that are emitted together, drift for a start delay, are caught and
 * then fly one after another to a target. MoveParticles starts the run and running() tells when it
 * is over, while the engine is stepped by hand in between. With the fixture's values the start
 * delay is 30 frames, the gap between departures 6 and a flight 15. Particles are read back
 * through Live(), which copies them, so an earlier copy can be compared with a later one.
 */
#include "game/ui/ParticleMod.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/main/Engine.h"

namespace game {
namespace {

class ParticleModTest : public ::testing::Test {
 protected:
  ParticleModTest() {
    GameObject* object = GameObject::Create("Coins");
    system = object->AddComponent<ParticleSystem>();
    system->main.startLifetime = 10;
    system->main.startSpeed = 3;
    mod = object->AddComponent<ParticleMod>();
    target = GameObject::Create("Counter")->transform();
    target->SetPosition({5, 7, 0});
    mod->target = target;
    mod->numParticlesLimits = {4, 4};
    mod->wiilMove = true;
    mod->startDelay = 0.5f;
    mod->betweenDelay = {0.1f, 0.1f};
    mod->timeToMove = 0.25f;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  std::vector<Particle> Live() const {
    std::vector<Particle> live;
    system->GetParticles(live);
    return live;
  }
  // Gives up after 600 frames, 10 s of game time, so a run that hangs fails instead of looping.
  // The ASSERT returns from this helper alone, and the calling test goes on to its own checks.
  void RunToTheEnd() {
    for (int i = 0; i < 600 && mod->running(); ++i) Frames(1);
    ASSERT_FALSE(mod->running());
  }

  Engine engine;
  ParticleSystem* system;
  ParticleMod* mod;
  Transform* target;
};

TEST_F(ParticleModTest, TakesItsParticleSystemWhenCreated) {
  EXPECT_EQ(mod->pSystem.get(), system);
}

TEST_F(ParticleModTest, CountIsDrawnBetweenTheLimitsAndCutTowardsZero) {
  struct Case {
    Vector2 limits;
    std::set<int> possible;
  };
  for (const Case& c : {Case{{3, 5.9f}, {3, 4, 5}}, Case{{5, 5}, {5}}, Case{{0, 0.9f}, {0}}}) {
    mod->numParticlesLimits = c.limits;
    std::set<int> seen;
    for (int run = 0; run < 40; ++run) {
      // Landed particles outlive the run by timeToMove, so they must be cleared or they would be
      // counted with the next batch.
      system->Clear();
      mod->MoveParticles();
      EXPECT_EQ(system->particleCount(), mod->numParticles) << "all emitted at once";
      seen.insert(mod->numParticles);
      RunToTheEnd();
    }
    EXPECT_EQ(seen, c.possible) << c.limits.x << ".." << c.limits.y;
  }
}

TEST_F(ParticleModTest, AnEmptyRunOnlyWaitsTheStartDelay) {
  mod->numParticlesLimits = {0, 0.9f};
  mod->MoveParticles();
  // The 0.5 s delay is 30 frames: the run is still on after 29 and over after one more, with no
  // particle to fly.
  Frames(29);
  EXPECT_TRUE(mod->running());
  Frames(1);
  EXPECT_FALSE(mod->running());
}

TEST_F(ParticleModTest, ParticlesFlyInTurnAndLandExactlyOnTheTarget) {
  mod->MoveParticles();
  Frames(30);  // the start delay: the system moves them by itself meanwhile
  std::vector<Particle> captured = Live();
  ASSERT_EQ(captured.size(), 4u);
  for (const Particle& p : captured) {
    EXPECT_GT(p.position.Magnitude(), 1.0f) << "they spread out first";
    // The capture sets the remaining life to timeToMove, and the system then ages it by one frame
    // in the same step.
    EXPECT_NEAR(p.remainingLifetime, 0.25f - 1.0f / 60, 1e-4) << "timeToMove left to live";
  }
  Frames(3);
  std::vector<Particle> inFlight = Live();
  EXPECT_LT(Vector3::Distance(inFlight[0].position, target->position()),
            Vector3::Distance(captured[0].position, target->position()))
      << "the first is on its way";
  EXPECT_EQ(inFlight[0].velocity, Vector3::zero());
  // At speed 3 a particle covers 3 / 60 = 0.05 in a frame, so 0.06 allows one frame of drift and
  // no more. The second departs 6 frames after the first, and 3 have passed.
  EXPECT_LT(Vector3::Distance(inFlight[1].position, captured[1].position), 0.06f)
      << "the others wait where they were caught, moving a frame at most between writes";
  RunToTheEnd();
  std::vector<Particle> landed = Live();
  ASSERT_EQ(landed.size(), 4u) << "each write gives them timeToMove again";
  for (const Particle& p : landed) EXPECT_EQ(p.position, target->position());
  Frames(15);
  EXPECT_EQ(system->particleCount(), 0) << "they die timeToMove after the last write";
}

TEST_F(ParticleModTest, TheGoalIsWhereTheTargetStoodWhenTheStartDelayEnded) {
  mod->MoveParticles();
  Frames(10);
  target->SetPosition({-4, 2, 1});  // before the capture: followed
  // 10 + 21 = 31 frames, one past the start delay, so the goal is already fixed when the target
  // moves again.
  Frames(21);
  target->SetPosition({9, 9, 9});  // after it: not followed
  RunToTheEnd();
  for (const Particle& p : Live()) EXPECT_EQ(p.position, (Vector3{-4, 2, 1}));
}

TEST_F(ParticleModTest, WithNoWaitBetweenThemEachFlightLeavesAFrameAfterThePrevious) {
  mod->betweenDelay = {0, 0};
  mod->MoveParticles();
  Frames(30);
  std::vector<Particle> captured = Live();
  std::vector<int> departed(captured.size(), -1);
  for (int frame = 0; frame < 10; ++frame) {
    // Sampled before the step, so 0 stands for the frame of the capture itself. A flying particle
    // is told by its zero velocity, and -1 marks one that has not left.
    std::vector<Particle> now = Live();
    for (size_t i = 0; i < now.size(); ++i)
      if (departed[i] < 0 && now[i].velocity == Vector3::zero()) departed[i] = frame;
    Frames(1);
  }
  EXPECT_EQ(departed, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ParticleModTest, WithoutMovingTheCapturedParticlesDieWhereTheyDrift) {
  mod->wiilMove = false;
  mod->MoveParticles();
  Frames(30);
  EXPECT_FALSE(mod->running()) << "no flight starts";
  std::vector<Particle> captured = Live();
  // Five frames at speed 3 make about 0.25 of drift, well over the 0.1 asked for. With the 10
  // below they add up to 15, the whole 0.25 s left to live.
  Frames(5);
  std::vector<Particle> later = Live();
  ASSERT_EQ(later.size(), 4u);
  EXPECT_GT(Vector3::Distance(later[0].position, captured[0].position), 0.1f);
  Frames(10);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleModTest, ARequestDuringARunIsIgnored) {
  mod->MoveParticles();
  Frames(31);
  mod->numParticlesLimits = {9, 9};
  mod->MoveParticles();
  EXPECT_EQ(mod->numParticles, 4);
  EXPECT_EQ(system->particleCount(), 4);
  RunToTheEnd();
  for (const Particle& p : Live()) EXPECT_EQ(p.position, target->position());
  Frames(20);
  mod->MoveParticles();
  EXPECT_EQ(mod->numParticles, 9) << "once the run is over, the next one starts";
}

}  // namespace
}  // namespace game
