/*
 * Checks the state machine behind the animation. A controller is built from parameters, states,
 * layers and transitions and given to an Animator; the engine is then stepped, and the tests read
 * back which state is current and how far it has played. A parameter set between two steps counts
 * in the next one, which takes at most one transition and starts the new state at time 0. For a
 * state with a clip, normalized time is the time played divided by the clip's length, and it runs
 * on past 1. Animators can share a controller, while parameter values, pending triggers and the
 * current state belong to each animator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

struct Rig {
  GameObject* object;
  Animator* animator;
};

// GameObject::Create is given no engine, so the tests construct their Engine before calling this.
Rig MakeRig(std::shared_ptr<const AnimatorController> controller, const char* name = "Rig") {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<Image>();  // what the fade clips below animate
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(std::move(controller));
  return {object, animator};
}

void Steps(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(Engine::kFixedStep);
}

// Compares the name of the state, not that of its clip: in TwoStates, state "A" plays a clip named
// "a".
bool In(const Animator& animator, const char* state, int layer = 0) {
  return animator.GetCurrentAnimatorStateInfo(layer).IsName(state);
}

// Two states, A (default) and B; `condition` adds the conditions of A -> B.
std::shared_ptr<AnimatorController> TwoStates(
    const std::function<void(AnimatorController&)>& parameters,
    const std::function<void(TransitionBuilder&)>& condition) {
  auto c = std::make_shared<AnimatorController>("TwoStates");
  parameters(*c);
  // The first state added to a layer is the one it starts in, which makes A the default.
  int a = c->AddState("A", MakeFadeClip("a", "", 0, 1, 1));
  int b = c->AddState("B", MakeFadeClip("b", "", 1, 0, 1));
  // The builder edits the transition held by the controller, so conditions added through it remain
  // after it goes out of scope.
  TransitionBuilder t = c->AddTransition(a, b);
  condition(t);
  return c;
}

TEST(AnimatorTransitionsTest, HappenOnTheirConditionAndNotBefore) {
  // Both setters run on the same animator: first `fails`, which must leave it in A for three
  // steps, then `passes`, which must bring it to B in one.
  struct Case {
    const char* label;
    std::function<void(AnimatorController&)> parameters;
    std::function<void(TransitionBuilder&)> condition;
    std::function<void(Animator&)> fails;
    std::function<void(Animator&)> passes;
  };
  auto flag = [](AnimatorController& c) { c.AddBool("isShown", false); };
  auto page = [](AnimatorController& c) { c.AddInteger("Page", -1); };
  auto set = [](int v) { return [v](Animator& a) { a.SetInteger("Page", v); }; };
  // The failing values lie on the border where there is one: 0 is neither greater nor less than 0.
  // In the last case 2 passes "greater than 0" but fails "less than 2", so conditions chained on
  // one transition must all hold.
  const Case cases[] = {
      {"bool true", flag, [](TransitionBuilder& t) { t.If("isShown"); },
       [](Animator& a) { a.SetBool("isShown", false); },
       [](Animator& a) { a.SetBool("isShown", true); }},
      {"bool false", [](AnimatorController& c) { c.AddBool("isShown", true); },
       [](TransitionBuilder& t) { t.IfNot("isShown"); },
       [](Animator& a) { a.SetBool("isShown", true); },
       [](Animator& a) { a.SetBool("isShown", false); }},
      {"int equals", page, [](TransitionBuilder& t) { t.Equals("Page", 1); }, set(2), set(1)},
      {"int not equal", page, [](TransitionBuilder& t) { t.NotEqual("Page", -1); }, set(-1),
       set(0)},
      {"int greater", page, [](TransitionBuilder& t) { t.Greater("Page", 0); }, set(0), set(1)},
      {"int less", page, [](TransitionBuilder& t) { t.Less("Page", 0); }, set(0), set(-1)},
      {"two conditions", page, [](TransitionBuilder& t) { t.Greater("Page", 0).Less("Page", 2); },
       set(2), set(1)},
  };
  for (const Case& c : cases) {
    // Each case has its own engine, so no animator or parameter is carried over to the next.
    engine::Engine engine;
    Rig rig = MakeRig(TwoStates(c.parameters, c.condition));
    c.fails(*rig.animator);
    Steps(engine, 3);
    EXPECT_TRUE(In(*rig.animator, "A")) << c.label;
    c.passes(*rig.animator);
    Steps(engine, 1);
    EXPECT_TRUE(In(*rig.animator, "B")) << c.label;
  }
}

TEST(AnimatorTransitionsTest, ATransitionIsTakenInTheFrameItsConditionIsSet) {
  engine::Engine engine;
  Rig rig = MakeRig(TwoStates([](AnimatorController& c) { c.AddBool("isShown"); },
                              [](TransitionBuilder& t) { t.If("isShown"); }));
  Steps(engine, 2);
  rig.animator->SetBool("isShown", true);
  Steps(engine, 1);
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("B"));
  // The step that takes the transition does not also advance the new state: B is at exactly 0, not
  // at 1/60.
  EXPECT_EQ(info.normalizedTime, 0);
  EXPECT_EQ(rig.object->GetComponent<Animator>(), rig.animator);
}

TEST(AnimatorTriggersTest, ATriggerFiresOneTransitionOnly) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("PingPong");
  c->AddTrigger("Peel");
  int a = c->AddState("A", nullptr);
  int b = c->AddState("B", nullptr);
  c->AddTransition(a, b).If("Peel");
  // Both directions test the same trigger. If it were still set after A -> B, the next step would
  // lead straight back to A.
  c->AddTransition(b, a).If("Peel");
  Rig rig = MakeRig(c);
  Steps(engine, 1);
  rig.animator->SetTrigger("Peel");
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "B"));
  Steps(engine, 5);
  EXPECT_TRUE(In(*rig.animator, "B")) << "the trigger was consumed by A -> B";
  rig.animator->SetTrigger("Peel");
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "A"));
}

TEST(AnimatorTriggersTest, AnUnusedTriggerWaitsForATransitionThatTestsIt) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Chain");
  c->AddBool("go");
  c->AddTrigger("Stick");
  int a = c->AddState("A", nullptr);
  int b = c->AddState("B", nullptr);
  int s = c->AddState("Stuck", nullptr);
  c->AddTransition(a, b).If("go");
  c->AddTransition(b, s).If("Stick");
  Rig rig = MakeRig(c);
  // Set while in A, whose only transition tests "go". The steps that follow neither use the
  // trigger nor clear it.
  rig.animator->SetTrigger("Stick");
  Steps(engine, 3);
  EXPECT_TRUE(In(*rig.animator, "A"));
  rig.animator->SetBool("go", true);
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "B"));  // one transition per pass
  // No second SetTrigger is needed: the trigger set back in A is still waiting when B's transition
  // is tested.
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "Stuck"));
}

TEST(AnimatorTriggersTest, ResetTriggerWithdrawsIt) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Peel");
  c->AddTrigger("Peel");
  int a = c->AddState("A", nullptr);
  c->AddTransition(a, c->AddState("B", nullptr)).If("Peel");
  Rig rig = MakeRig(c);
  rig.animator->SetTrigger("Peel");
  // Withdrawn before any step has run, so no pass sees it.
  rig.animator->ResetTrigger("Peel");
  Steps(engine, 2);
  EXPECT_TRUE(In(*rig.animator, "A"));
}

TEST(AnimatorTimeTest, NormalizedTimeReachesOneAtTheEndOfTheClip) {
  // A clip `frames` steps of 1/fps long. At 50 fps, 25 fps and 61 fps the float steps add up
  // to a hair less than the clip's length.
  struct Case {
    int fps;
    int frames;
  };
  const Case cases[] = {{60, 1},  {60, 6},  {60, 20}, {60, 30}, {60, 45}, {60, 600},
                        {50, 25}, {50, 50}, {25, 25}, {61, 30}, {61, 122}};
  for (const Case& c : cases) {
    engine::Engine engine;
    // Both the step and the length are rounded to float, so adding the step c.frames times need
    // not give the length exactly.
    float step = 1.0f / static_cast<float>(c.fps);
    float length = static_cast<float>(c.frames) / static_cast<float>(c.fps);
    auto controller = std::make_shared<AnimatorController>("Timed");
    controller->AddState("Play", MakeFadeClip("play", "", 0, 1, length));
    Rig rig = MakeRig(controller);
    auto normalized = [&] { return rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime; };
    auto steps = [&](int n) {
      for (int i = 0; i < n; ++i) engine.Step(step);
    };
    std::string label = std::to_string(c.frames) + " frames at " + std::to_string(c.fps);
    steps(1);  // the state starts: time 0
    EXPECT_EQ(normalized(), 0) << label;
    // One step short of the end. With a single frame this runs no step at all, and the time is
    // still 0.
    steps(c.frames - 1);
    EXPECT_LT(normalized(), 1) << label;
    steps(1);
    // The end must be reached in this very step, for an exit time of 1 is tested against this
    // value; a sum a hair too small would delay it by a frame. The next check allows only rounding
    // error, so the time cannot simply be a step ahead.
    EXPECT_GE(normalized(), 1) << label;
    EXPECT_FLOAT_EQ(normalized(), 1) << label;
    // Compared exactly: at the end the last key's own value is written, not a blend that almost
    // reaches it.
    EXPECT_EQ(rig.object->GetComponent<Image>()->color.a, 1) << label << ": the last key";
    // The clip does not loop, yet its normalized time is not held at 1.
    steps(30);
    EXPECT_GT(normalized(), 1) << label;
  }
}

TEST(AnimatorTimeTest, ALoopKeepsCountingCycles) {
  engine::Engine engine;
  auto clip = std::make_shared<AnimationClip>("Spin", 0.5f, true);
  clip->AddTrack("", AnimatedProperty::LocalPosition)
      .Key(0, Vector3(0, 0, 0))
      .Key(0.5f, Vector3(1, 0, 0));
  auto c = std::make_shared<AnimatorController>("Loop");
  c->AddState("Spin", clip);
  Rig rig = MakeRig(c);
  // 75 steps are 1.25 s, which is 2.5 times the length of 0.5 s. The whole cycles stay in the
  // normalized time, while the track is read at the remaining half cycle and gives x = 0.5.
  Steps(engine, 1 + 75);  // 2.5 cycles
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(rig.object->transform()->localPosition().x, 0.5f, 1e-4f);
}

TEST(AnimatorTimeTest, AStateWithoutAClipHasPlayedAtOnce) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Empty");
  c->AddState("Idle", nullptr);
  Rig rig = MakeRig(c);
  // Read before any step has run: the state is known as soon as the controller is set. Without a
  // clip there is no length to divide by, and the result is 1, as for a clip that has ended.
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST(AnimatorTimeTest, ExitTimeHoldsTheTransitionUntilTheStateHasPlayed) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Exit");
  int a = c->AddState("A", MakeFadeClip("a", "", 0, 1, 0.5f));
  // The exit time is in normalized time, so 1 means the end of A's clip; there is no other
  // condition.
  c->AddTransition(a, c->AddState("B", nullptr)).ExitTime(1);
  Rig rig = MakeRig(c);
  // The first step starts A at 0, so 30 steps reach 29/60 s, a normalized time of about 0.97. The
  // 31st reaches 1 and takes the transition in the same step.
  Steps(engine, 30);
  EXPECT_TRUE(In(*rig.animator, "A"));
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "B"));
}

TEST(AnimatorRebindTest, ReturnsToTheDefaultStateAtTimeZeroWithDefaultParameters) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Window");
  c->AddBool("isShown", false);
  c->AddInteger("Page", -1);
  c->AddTrigger("Peel");
  int hidden = c->AddState("Hidden", MakeFadeClip("hide", "", 1, 0, 1));
  int shown = c->AddState("Shown", MakeFadeClip("show", "", 0, 1, 1));
  c->AddTransition(hidden, shown).If("isShown");
  // A second way to the same state, by trigger. After the rebind either the bool or the trigger
  // would lead out of Hidden again if it kept its value.
  c->AddTransition(hidden, shown).If("Peel");
  Rig rig = MakeRig(c);
  rig.animator->SetBool("isShown", true);
  rig.animator->SetInteger("Page", 2);
  Steps(engine, 20);
  ASSERT_TRUE(In(*rig.animator, "Shown"));
  // Shown has no transitions, so this trigger is still pending when Rebind is called.
  rig.animator->SetTrigger("Peel");

  rig.animator->Rebind();
  // No step lies between the rebind and these checks: state, time and parameters are back at their
  // defaults when the call returns.
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Hidden"));
  EXPECT_EQ(info.normalizedTime, 0);
  EXPECT_FALSE(rig.animator->GetBool("isShown"));
  EXPECT_EQ(rig.animator->GetInteger("Page"), -1);
  // The first step after a rebind starts the state at time 0, just as after SetController. The 30
  // steps that follow then give 30/60 = 0.5.
  Steps(engine, 1);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  Steps(engine, 30);
  EXPECT_TRUE(In(*rig.animator, "Hidden")) << "the trigger was reset too";
  EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST(AnimatorEnabledTest, ADisabledAnimatorOrAnInactiveObjectDoesNotAdvance) {
  engine::Engine engine;
  Rig rig = MakeRig(TwoStates([](AnimatorController& c) { c.AddBool("isShown"); },
                              [](TransitionBuilder& t) { t.If("isShown"); }));
  Steps(engine, 31);
  float before = rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  rig.animator->SetEnabled(false);
  // The value is stored while the animator is disabled, but no transition is tested until it
  // advances again.
  rig.animator->SetBool("isShown", true);
  Steps(engine, 30);
  EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  EXPECT_TRUE(In(*rig.animator, "A"));

  rig.animator->SetEnabled(true);
  // No step runs between enabling the animator and switching its object off, so at no point so far
  // could the pending condition have been tested.
  rig.object->SetActive(false);
  Steps(engine, 30);
  EXPECT_TRUE(In(*rig.animator, "A"));
  rig.object->SetActive(true);
  // The first step with both switched on finds isShown still set and goes to B.
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "B"));
  // Switching off and on neither drops the animator from the engine's list nor enters it twice.
  EXPECT_EQ(engine.animators().size(), 1u);
}

TEST(AnimatorPassTest, AnimatorsAdvanceAfterLateUpdate) {
  // Sets the parameter from LateUpdate, the last chance for game code in this test to change it
  // within a frame.
  class ShowsLate : public ComponentOf<ShowsLate> {
   public:
    Animator* animator = nullptr;

   protected:
    void LateUpdate() override { animator->SetBool("isShown", true); }
  };
  engine::Engine engine;
  Rig rig = MakeRig(TwoStates([](AnimatorController& c) { c.AddBool("isShown"); },
                              [](TransitionBuilder& t) { t.If("isShown"); }));
  rig.object->AddComponent<ShowsLate>()->animator = rig.animator;
  // A single step is enough only if the animators run after LateUpdate. If they ran before it, the
  // value would be seen one step later and A would still be current.
  Steps(engine, 1);
  EXPECT_TRUE(In(*rig.animator, "B"));
}

TEST(AnimatorAnyStateTest, LeadsToItsStateFromAnyOtherButNeverReentersIt) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Book");
  c->AddInteger("Page", 0);
  c->AddState("Closed", nullptr);
  int open = c->AddState("Open", MakeFadeClip("open", "", 0, 1, 1));
  // Page stays at 1 after the transition, so the condition holds in every later step too.
  c->AddAnyStateTransition(open).Equals("Page", 1);
  Rig rig = MakeRig(c);
  rig.animator->SetInteger("Page", 1);
  Steps(engine, 1);
  ASSERT_TRUE(In(*rig.animator, "Open"));
  Steps(engine, 30);
  // If the transition could lead from Open back into Open, it would restart the state in each step
  // and the time would stay at 0. Thirty steps on, half of the one-second clip has played.
  EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST(AnimatorLayersTest, EachLayerPlaysItsOwnStates) {
  engine::Engine engine;
  auto c = std::make_shared<AnimatorController>("Layers");
  c->AddBool("flag");
  int a = c->AddState("A", nullptr);
  c->AddTransition(a, c->AddState("B", nullptr)).If("flag");
  // The returned index is used both to add states to the layer and to ask for its current state;
  // calls without an index mean layer 0.
  int top = c->AddLayer("Top");
  c->AddState("X", MakeFadeClip("x", "", 0, 1, 2), top);
  Rig rig = MakeRig(c);
  rig.animator->SetBool("flag", true);
  // The first step starts X and the other 60 play one second of its two. The transition on layer 0
  // in the meantime does not disturb X's time.
  Steps(engine, 61);
  EXPECT_TRUE(In(*rig.animator, "B", 0));
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(top);
  EXPECT_TRUE(info.IsName("X"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
  EXPECT_EQ(info.length, 2);
}

TEST(AnimatorCloneTest, ACloneStartsFromTheDefaultsWithTheSameController) {
  engine::Engine engine;
  auto c = TwoStates([](AnimatorController& controller) { controller.AddBool("isShown"); },
                     [](TransitionBuilder& t) { t.If("isShown"); });
  Rig rig = MakeRig(c);
  rig.animator->SetBool("isShown", true);
  Steps(engine, 2);
  ASSERT_TRUE(In(*rig.animator, "B"));
  // The copy shares the controller but not the running state: the original is in B with isShown
  // set, while the copy starts in A with the default value.
  auto* copy = Instantiate(*rig.object)->GetComponent<Animator>();
  EXPECT_EQ(copy->controller(), rig.animator->controller());
  EXPECT_FALSE(copy->GetBool("isShown"));
  EXPECT_TRUE(In(*copy, "A"));
  // The copy tests its own isShown, which is false, so it stays in A however long the original has
  // been in B.
  Steps(engine, 2);
  EXPECT_TRUE(In(*copy, "A"));
  EXPECT_EQ(engine.animators().size(), 2u);
}

TEST(AnimatorMistakesTest, AreLoggedWithTheObjectAndNameAndChangeNothing) {
  engine::Engine engine;
  std::vector<std::string> errors;
  // Lines below error level are left out, so the counts that follow are of errors alone.
  engine.log().SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  auto c = std::make_shared<AnimatorController>("Window");
  c->AddBool("isShown");
  c->AddState("Hidden", nullptr);
  Rig rig = MakeRig(c, "ScoreWindow");
  // Two mistakes: a name the controller does not have, and a bool set as an integer. Each is
  // logged, and the GetBool below shows that the stored value is untouched.
  rig.animator->SetBool("isShwon", true);
  rig.animator->SetInteger("isShown", 1);
  EXPECT_FALSE(rig.animator->GetBool("isShown"));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'ScoreWindow'"), std::string::npos);
  EXPECT_NE(errors[0].find("'isShwon'"), std::string::npos);
  EXPECT_NE(errors[1].find("another type"), std::string::npos);

  errors.clear();
  // The controller has layer 0 only. Asking for layer 3 logs one error, and the call still
  // returns.
  rig.animator->GetCurrentAnimatorStateInfo(3);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(AnimatorMistakesTest, AConditionOnAnUnknownParameterIsLoggedAndNeverHolds) {
  engine::Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  auto c = std::make_shared<AnimatorController>("Sticker");
  c->AddTrigger("Peel");
  int idle = c->AddState("Idle", nullptr);
  int peeled = c->AddState("Peeled", nullptr);
  c->AddTransition(idle, peeled).If("Pell");
  c->AddTransition(idle, peeled).IfNot("Peel");  // IfNot does not fit a trigger
  // Both errors come up while the controller is being built, before an Animator exists, so the
  // line names the controller and not an object.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Sticker'"), std::string::npos);
  EXPECT_NE(errors[0].find("'Pell'"), std::string::npos);
  Rig rig = MakeRig(c);
  // A condition that was refused must keep its transition shut. If it were merely dropped, the
  // transition would be left with nothing to hold it back and Idle could be left at once.
  Steps(engine, 3);
  EXPECT_TRUE(In(*rig.animator, "Idle"));
}

}  // namespace
}  // namespace engine
