/*
 * Checks how events in a clip reach the components of the animated object while the engine runs.
 * Play wraps a clip in a controller with one state and adds an Animator; Steps runs frames of
 * fixed length, and the receivers note what arrived. The first step only starts the state at time
 * 0, so an event at t seconds is expected in frame 1 + 60 t. A receiver chooses by name: it
 * returns true for an event it has handled and false for one it does not know.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"

namespace engine {
namespace {

void Steps(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(Engine::kFixedStep);
}

struct Call {
  std::string operation;
  int parameter;
  // Read at the moment of the call, so a test can pin an event to one exact frame.
  uint64_t frame;
};

// Answers "FadeOut" and "FadeIn", as the sticker's fade component does, and records them.
class Fader : public ComponentOf<Fader>, public AnimationReceiver {
 public:
  // Not owned. It must be set before an event this class answers arrives, because the handler uses
  // it without a check.
  std::vector<Call>* calls = nullptr;
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName != "FadeOut" && e.functionName != "FadeIn") return false;
    calls->push_back({e.functionName, e.intParameter, Time::frameCount()});
    return true;
  }
};

// Answers only "Rebind", by rebinding its own animator in the middle of a pass.
class Rebinder : public ComponentOf<Rebinder>, public AnimationReceiver {
 public:
  int count = 0;
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName != "Rebind") return false;
    ++count;
    // This runs while the animator is still handing out events, so the state it was playing is
    // reset under it before the call returns.
    GetComponent<Animator>()->Rebind();
    return true;
  }
};

Animator* Play(GameObject* object, std::shared_ptr<AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>("Events");
  // Copied before the move: with both in one call, the order in which arguments are evaluated is
  // not fixed, and the name could be read from an emptied pointer.
  std::string name = clip->name;
  c->AddState(name, std::move(clip));
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(c);
  return animator;
}

TEST(AnimationEventsTest, CallTheNamedOperationWithItsIntegerOnceAtItsTime) {
  engine::Engine engine;
  std::vector<Call> calls;
  GameObject* sticker = GameObject::Create("Sticker");
  sticker->AddComponent<Fader>()->calls = &calls;
  auto clip = std::make_shared<AnimationClip>("Stick", 1);
  clip->AddEvent(0.25f, "FadeOut", 1);
  clip->AddEvent(1, "FadeIn", 2);
  Play(sticker, clip);
  // Runs to frame 120, well past the last event in frame 61, so a repeated call would show in the
  // count.
  Steps(engine, 120);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "FadeOut");
  EXPECT_EQ(calls[0].parameter, 1);
  EXPECT_EQ(calls[0].frame, 1u + 15u);  // the state starts at frame 1; 0.25 s is 15 steps on
  EXPECT_EQ(calls[1].operation, "FadeIn");
  EXPECT_EQ(calls[1].parameter, 2);
  EXPECT_EQ(calls[1].frame, 1u + 60u);
}

TEST(AnimationEventsTest, AnEventAtTimeZeroFiresWhenTheStateStarts) {
  engine::Engine engine;
  std::vector<Call> calls;
  GameObject* sticker = GameObject::Create("Sticker");
  sticker->AddComponent<Fader>()->calls = &calls;
  auto clip = std::make_shared<AnimationClip>("Appear", 0.5f);
  clip->AddEvent(0, "FadeIn", 0);
  Play(sticker, clip);
  Steps(engine, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].frame, 1u);
  // A further second goes past the end of the half-second clip, which does not loop, and brings no
  // second call.
  Steps(engine, 60);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(AnimationEventsTest, ALoopingClipFiresOncePerCycle) {
  engine::Engine engine;
  std::vector<Call> calls;
  GameObject* sticker = GameObject::Create("Sticker");
  sticker->AddComponent<Fader>()->calls = &calls;
  auto clip = std::make_shared<AnimationClip>("Pulse", 0.5f, true);
  clip->AddEvent(0.25f, "FadeOut", 7);
  Play(sticker, clip);
  Steps(engine, 1 + 90);  // 1.5 s: the event's times 0.25, 0.75 and 1.25
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].frame, 1u + 75u);
}

TEST(AnimationEventsTest, EveryComponentWithTheOperationRunsItAndNoOneElse) {
  engine::Engine engine;
  std::vector<Call> first, second;
  GameObject* sticker = GameObject::Create("Sticker");
  sticker->AddComponent<Fader>()->calls = &first;
  // The Rebinder is added between the two Faders and returns false for "FadeOut". A delivery that
  // stopped at the first answer, whether true or false, would leave the second list empty.
  auto* rebinder = sticker->AddComponent<Rebinder>();
  sticker->AddComponent<Fader>()->calls = &second;
  auto clip = std::make_shared<AnimationClip>("Stick", 1);
  clip->AddEvent(0.5f, "FadeOut", 1);
  Play(sticker, clip);
  Steps(engine, 40);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(rebinder->count, 0);
}

TEST(AnimationEventsTest, AnOperationNoComponentHasIsLogged) {
  engine::Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  GameObject* sticker = GameObject::Create("Sticker");
  auto clip = std::make_shared<AnimationClip>("Stick", 1);
  clip->AddEvent(0.1f, "FadeOt", 1);
  Play(sticker, clip);
  // Ten steps reach 9/60 = 0.15 s, past the event at 0.1 s. The sink keeps lines of every level,
  // so the single entry also shows that nothing else was logged.
  Steps(engine, 10);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'FadeOt'"), std::string::npos);
  EXPECT_NE(errors[0].find("'Sticker'"), std::string::npos);
}

TEST(AnimationEventsTest, AnOperationThatRebindsItsAnimatorEndsThePassCleanly) {
  engine::Engine engine;
  GameObject* rip = GameObject::Create("Rip");
  auto* rebinder = rip->AddComponent<Rebinder>();
  auto clip = std::make_shared<AnimationClip>("Rip", 0.5f);
  // The event sits at the very end of the clip, so it is due 30 steps after the start, in the same
  // pass that writes the last key.
  clip->AddEvent(0.5f, "Rebind");
  clip->AddTrack("", AnimatedProperty::LocalPosition).Key(0, Vector3()).Key(0.5f, Vector3(1, 0, 0));
  Animator* animator = Play(rip, clip);
  Steps(engine, 1 + 30);
  EXPECT_EQ(rebinder->count, 1);
  // The rebind puts the state back at time 0, and the rest of that pass must not move it on.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  // The next step starts the state afresh at time 0, so 30 steps reach only 29/60 s and the event
  // at 0.5 s is still ahead. One more step reaches it.
  Steps(engine, 30);
  EXPECT_EQ(rebinder->count, 1);
  Steps(engine, 1);
  EXPECT_EQ(rebinder->count, 2);
}

}  // namespace
}  // namespace engine
