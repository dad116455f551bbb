// Who gets a touch event: handlers run in registration order over the handlers registered
// when the delivery began. Every event here comes from raw pointer events pushed through the
// real touch service and delivered by Engine::Step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "tests/engine/input/TouchScene.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A component with touch-up handlers, as game components have.
class Listener : public ComponentOf<Listener> {
 public:
  Listener(Journal* journal = nullptr, std::string label = {})
      : journal_(journal), label_(std::move(label)) {}

  void OnTouchUp(const Gesture&) {
    journal_->push_back(label_);
    // Calling an empty std::function throws, and most listeners never set this one.
    if (then) then();
  }
  // The added mark tells this method's calls from OnTouchUp's in the journal when one listener has
  // registered both.
  void OnOtherTouchUp(const Gesture&) { journal_->push_back(label_ + "'"); }

  std::function<void()> then;  // runs inside the handler, after it noted the call

 private:
  Journal* journal_;
  std::string label_;
};

// Tests register listeners, tap, and compare the labels heard. Only listeners write to the
// fixture's journal, so Tap returns exactly which of them ran and in what order.
class GestureDeliveryTest : public ::testing::Test {
 protected:
  // Each listener sits on its own game object, so a test can destroy one and leave the others.
  Listener* Make(const std::string& label) {
    return GameObject::Create(label)->AddComponent<Listener>(&journal, label);
  }
  // Registers by owner and method, and that same pair is what Unsubscribe looks for, so no handle
  // has to be kept.
  void Subscribe(Listener* l) { touches().onTouchUp.Subscribe(l, &Listener::OnTouchUp); }
  void Unsubscribe(Listener* l) { touches().onTouchUp.Unsubscribe(l, &Listener::OnTouchUp); }
  TouchService& touches() { return engine.touches(); }
  // One tap, delivered; returns who heard its touch-up, in order.
  Journal Tap() {
    // Both pointer events are queued before the one step, so the whole touch is delivered in that
    // frame. They share a position, which rules out a swipe.
    touches().PushPointer(PointerPhase::Down, 0, {540, 960});
    touches().PushPointer(PointerPhase::Up, 0, {540, 960});
    engine.Step(Engine::kFixedStep);
    Journal heard;
    // The swap also empties the journal, so the next tap reports only its own calls.
    heard.swap(journal);
    return heard;
  }

  Engine engine;
  Journal journal;
};

TEST_F(GestureDeliveryTest, HandlersRunInRegistrationOrder) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  Subscribe(b);
  Subscribe(a);
  Subscribe(c);
  EXPECT_EQ(Tap(), (Journal{"b", "a", "c"}));
}

TEST_F(GestureDeliveryTest, TheSameHandlerTwiceRunsTwiceAndUnsubscribeRemovesOne) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Subscribe(a);
  Subscribe(a);
  // Same owner but another method: this is a registration of its own, which Unsubscribe(a) must
  // leave in place.
  touches().onTouchUp.Subscribe(a, &Listener::OnOtherTouchUp);
  Subscribe(b);
  EXPECT_EQ(Tap(), (Journal{"a", "a", "a'", "b"}));
  Unsubscribe(a);
  EXPECT_EQ(Tap(), (Journal{"a", "a'", "b"}));
  Unsubscribe(a);
  Unsubscribe(a);  // no longer registered: nothing happens
  touches().onTouchStart.Unsubscribe(b, &Listener::OnTouchUp);  // never registered there
  EXPECT_EQ(Tap(), (Journal{"a'", "b"}));
  // Four were registered and two removed; the third Unsubscribe and the one on onTouchStart took
  // nothing away.
  EXPECT_EQ(touches().onTouchUp.count(), 2);
}

TEST_F(GestureDeliveryTest, UnsubscribeRemovesTheLatestRegistration) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Subscribe(a);
  Subscribe(b);
  Subscribe(a);
  Unsubscribe(a);
  // From a, b, a the last entry goes. Removing the first instead would leave b, a.
  EXPECT_EQ(Tap(), (Journal{"a", "b"}));
}

TEST_F(GestureDeliveryTest, AHandlerRemovedDuringADeliveryStillGetsThatEvent) {
  // As a sticker pasted on touch-up removes its tutorial step registered after it.
  Listener* sticker = Make("sticker");
  Listener* step = Make("step");
  Subscribe(sticker);
  Subscribe(step);
  sticker->then = [&] {
    Unsubscribe(sticker);
    Unsubscribe(step);
  };
  EXPECT_EQ(Tap(), (Journal{"sticker", "step"}));
  EXPECT_EQ(touches().onTouchUp.count(), 0);
  EXPECT_EQ(Tap(), Journal{});
}

TEST_F(GestureDeliveryTest, AHandlerAddedDuringADeliveryWaitsForTheNextEvent) {
  Listener* a = Make("a");
  Listener* late = Make("late");
  Subscribe(a);
  bool added = false;
  a->then = [&] {
    // The callback runs on every tap, so without this check the second tap would register late
    // once more.
    if (added) return;
    added = true;
    Subscribe(late);
  };
  EXPECT_EQ(Tap(), (Journal{"a"}));
  EXPECT_EQ(touches().onTouchUp.count(), 2);
  EXPECT_EQ(Tap(), (Journal{"a", "late"}));
}

TEST_F(GestureDeliveryTest, AddedAndRemovedInOneDeliveryNeverRuns) {
  Listener* a = Make("a");
  Listener* passing = Make("passing");
  Subscribe(a);
  a->then = [&] {
    Subscribe(passing);
    Unsubscribe(passing);
  };
  EXPECT_EQ(Tap(), (Journal{"a"}));
  EXPECT_EQ(Tap(), (Journal{"a"}));
  // Each tap adds one registration and removes it again, so only a's own is left.
  EXPECT_EQ(touches().onTouchUp.count(), 1);
}

TEST_F(GestureDeliveryTest, RemovedAndAddedAgainInOneDeliveryRunsOnceNowAndAfterTheOthersNext) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Subscribe(a);
  Subscribe(b);
  bool moved = false;
  a->then = [&] {
    if (moved) return;
    moved = true;
    // The running delivery already holds a and b, so a is not called twice; its new registration
    // lands behind b, which the second tap shows.
    Unsubscribe(a);
    Subscribe(a);
  };
  EXPECT_EQ(Tap(), (Journal{"a", "b"}));
  EXPECT_EQ(Tap(), (Journal{"b", "a"}));
}

TEST_F(GestureDeliveryTest, AnEventAddedDuringTouchUpGetsTheSwipeEndOfTheSameTouch) {
  // Each event's delivery takes its own snapshot: swipe-end begins after touch-up ended.
  Journal heard;
  touches().onTouchUp.Subscribe([&](const Gesture&) {
    touches().onSwipeEnd.Subscribe(
        [&](const Gesture& g) { heard.push_back(SwipeDirectionName(g.swipe)); });
  });
  touches().PushPointer(PointerPhase::Down, 0, {900, 960});
  // The release is 800 pixels left of the start, far enough to raise swipe-end after touch-up in
  // the same step.
  touches().PushPointer(PointerPhase::Up, 0, {100, 960});
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(heard, (Journal{"Left"}));
}

TEST_F(GestureDeliveryTest, PlainHandlersAreRemovedByTheirHandle) {
  Journal heard;
  // The text is captured by copy because the parameter is gone once say returns, while heard is
  // shared by reference.
  auto say = [&](std::string what) {
    return [&heard, what](const Gesture&) { heard.push_back(what); };
  };
  GestureEvent::Handle first = touches().onTouchUp.Subscribe(say("x"));
  touches().onTouchUp.Subscribe(say("x"));
  touches().onTouchUp.Subscribe(say("y"));
  // Two handlers write the same "x", so only the handle says which one to remove; the other must
  // still be heard.
  touches().onTouchUp.Unsubscribe(first);
  touches().onTouchUp.Unsubscribe(first);  // gone already: nothing happens
  // A default-made handle belongs to no registration and must remove none.
  touches().onTouchUp.Unsubscribe(GestureEvent::Handle{});
  Tap();
  EXPECT_EQ(heard, (Journal{"x", "y"}));
}

TEST_F(GestureDeliveryTest, AHandlerWhoseOwnerWasDestroyedIsSkipped) {
  Listener* gone = Make("gone");
  Listener* stays = Make("stays");
  Subscribe(gone);
  Subscribe(stays);
  Destroy(gone->gameObject());  // it never unsubscribed
  // Destroy takes effect at the end of a frame, so one is stepped before the tap.
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Tap(), (Journal{"stays"}));
  // The dead owner's registration is gone from the count as well, not merely passed over.
  EXPECT_EQ(touches().onTouchUp.count(), 1);
}

TEST_F(GestureDeliveryTest, TwoHundredHandlersAllHearEveryFrameOfAHeldTouch) {
  int heard = 0;
  for (int i = 0; i < 200; ++i) touches().onTouchDown.Subscribe([&](const Gesture&) { ++heard; });
  touches().PushPointer(PointerPhase::Down, 0, {10, 10});
  testing::Frames(engine, 3);
  // The finger is never lifted, so 200 handlers each hear one touch-down in each of 3 frames.
  EXPECT_EQ(heard, 600);
}

}  // namespace
}  // namespace engine
