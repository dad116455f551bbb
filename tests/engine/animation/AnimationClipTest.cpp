/*
 * Checks clips, tracks and clip builders as plain data, without a running engine. Tracks are keyed
 * and evaluated directly at chosen times, events are read back from the clip, and the builders are
 * judged by the keys and values they leave. A track's value comes back as a Vector4, so single
 * numbers are read from x and rotations are rebuilt as a quaternion from all four components.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipBuilders.h"

namespace engine {
namespace {

TEST(AnimationTrackTest, LinearBlendsAndHoldsBeyondTheKeys) {
  AnimationTrack track("", AnimatedProperty::LocalPosition, "");
  // The key at 1 goes in before the key at 0, so the expected values hold only if the track sorts
  // by time. At 1.5 the value is half-way from (10, 0, 0) to (10, 20, 0), which is (10, 10, 0).
  track.Key(1, Vector3(10, 0, 0)).Key(0, Vector3(0, 0, 0)).Key(2, Vector3(10, 20, 0));
  struct Case {
    float time;
    Vector4 expected;
  };
  const Case cases[] = {
      {-1, {0, 0, 0, 0}}, {0, {0, 0, 0, 0}},      {0.5f, {5, 0, 0, 0}},
      {1, {10, 0, 0, 0}}, {1.5f, {10, 10, 0, 0}}, {3, {10, 20, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(track.Evaluate(c.time), c.expected) << "t " << c.time;
}

TEST(AnimationTrackTest, StepHoldsUntilTheNextKey) {
  AnimationTrack track("", AnimatedProperty::RendererFloat, "_alpha");
  // The mode given with a key governs the span that starts at it, so the second key's mode has no
  // say before time 1.
  track.Key(0, 0.0f, Interpolation::Step).Key(1, 1.0f);
  EXPECT_EQ(track.Evaluate(0.99f).x, 0);
  EXPECT_EQ(track.Evaluate(1).x, 1);
}

TEST(AnimationTrackTest, ActiveFlagsNeverBlend) {
  AnimationTrack track("Hand", AnimatedProperty::Active, "");
  track.Key(0, 0.0f).Key(1, 1.0f);  // linear asked for, step given
  EXPECT_EQ(track.Evaluate(0.9f).x, 0);
  EXPECT_EQ(track.Evaluate(1).x, 1);
}

TEST(AnimationTrackTest, AKeyAtAnExistingTimeReplacesIt) {
  AnimationTrack track("", AnimatedProperty::ImageAlpha, "");
  track.Key(0, 0.0f).Key(0, 0.5f);
  ASSERT_EQ(track.keys().size(), 1u);
  EXPECT_EQ(track.Evaluate(0).x, 0.5f);
}

TEST(AnimationTrackTest, RotationsBlendAlongTheShorterArc) {
  AnimationTrack track("", AnimatedProperty::LocalRotation, "");
  Quaternion a = Quaternion::AngleAxis(10, Vector3::up());
  Quaternion b = Quaternion::AngleAxis(50, Vector3::up());
  Quaternion minusB{-b.x, -b.y, -b.z, -b.w};  // the same rotation, other sign
  // Blending towards minusB without flipping its sign would go the long way round; the shorter arc
  // gives (10 + 50) / 2 = 30 degrees.
  track.Key(0, a).Key(1, minusB);
  Vector4 v = track.Evaluate(0.5f);
  Vector3 euler = Quaternion(v.x, v.y, v.z, v.w).EulerAngles();
  EXPECT_NEAR(euler.y, 30, 0.5f);
}

TEST(AnimationClipTest, EventsAreKeptInTimeOrderAndInsideTheClip) {
  AnimationClip clip("Peel", 1);
  clip.AddEvent(0.5f, "FadeOut", 1);
  clip.AddEvent(0.1f, "FadeIn", 2);
  // Time 5 lies past the length of 1: the event is kept, but moved to 1.
  clip.AddEvent(5, "Late", 3);
  ASSERT_EQ(clip.events().size(), 3u);
  EXPECT_EQ(clip.events()[0].functionName, "FadeIn");
  EXPECT_EQ(clip.events()[1].functionName, "FadeOut");
  EXPECT_EQ(clip.events()[2].time, 1);
}

TEST(ClipBuildersTest, TurnClipKeepsItsDirectionBeyondHalfACircle) {
  auto clip = MakeTurnClip("Peel", "Part", Vector3::right(), 0, 270, 1);
  ASSERT_EQ(clip->tracks().size(), 1u);
  const AnimationTrack& track = clip->tracks()[0];
  // With keys at 0 and 270 degrees alone, the shorter arc would turn 90 degrees backwards. Ten
  // evenly spaced keys leave 30 degrees per span, well under the half circle where the direction
  // flips.
  EXPECT_GE(track.keys().size(), 10u);
  Vector4 half = track.Evaluate(0.5f);
  Quaternion expected = Quaternion::AngleAxis(135, Vector3::right());
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::fabs(Quaternion::Dot({half.x, half.y, half.z, half.w}, expected)), 1, 1e-4f);
}

TEST(ClipBuildersTest, PoseClipHoldsTheEndOfAClip) {
  auto fade = MakeFadeClip("Hide", "Panel", 1, 0, 0.3f);
  // The pose takes the value at the fade's end, alpha 0, and keeps the path and property of its
  // track.
  auto pose = MakePoseClip("Hidden", *fade);
  EXPECT_EQ(pose->length, 0);
  ASSERT_EQ(pose->tracks().size(), 1u);
  EXPECT_EQ(pose->tracks()[0].path, "Panel");
  EXPECT_EQ(pose->tracks()[0].property, AnimatedProperty::ImageAlpha);
  EXPECT_EQ(pose->tracks()[0].Evaluate(0).x, 0);
}

}  // namespace
}  // namespace engine
