/*
 * Makes animation clips by adding tracks to a new AnimationClip and setting keys at time 0 and at
 * the full duration, with keys in between only for turns. Fades are float clips on the image
 * alpha, while a pose is sampled from an existing clip at one moment. Each call returns a new
 * clip, so the caller can add tracks to it without changing another.
 */
#include "engine/animation/ClipBuilders.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Well under 180 degrees, where the shorter way between two rotations would become ambiguous.
constexpr float kMaxDegreesPerKey = 30;

}  // namespace

std::shared_ptr<AnimationClip> MakeFadeClip(std::string name, std::string path, float from,
                                            float to, float duration) {
  return MakeFloatClip(std::move(name), std::move(path), AnimatedProperty::ImageAlpha, {}, from, to,
                       duration);
}

std::shared_ptr<AnimationClip> MakeScaleClip(std::string name, std::string path, Vector3 from,
                                             Vector3 to, float duration) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration);
  clip->AddTrack(std::move(path), AnimatedProperty::LocalScale).Key(0, from).Key(duration, to);
  return clip;
}

std::shared_ptr<AnimationClip> MakePlacementClip(std::string name, std::string path,
                                                 Vector3 fromPosition, Quaternion fromRotation,
                                                 Vector3 toPosition, Quaternion toRotation,
                                                 float duration) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration);
  // The path is copied for this track and moved only into the second one, which needs it too.
  clip->AddTrack(path, AnimatedProperty::LocalPosition)
      .Key(0, fromPosition)
      .Key(duration, toPosition);
  clip->AddTrack(std::move(path), AnimatedProperty::LocalRotation)
      .Key(0, fromRotation)
      .Key(duration, toRotation);
  return clip;
}

std::shared_ptr<AnimationClip> MakeTurnClip(std::string name, std::string path, Vector3 axis,
                                            float fromDegrees, float toDegrees, float duration) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration);
  AnimationTrack& track = clip->AddTrack(std::move(path), AnimatedProperty::LocalRotation);
  // Rounds up so that no step exceeds the limit: a turn from 0 to -170 gives 170 / 30 = 5.67, so 6
  // steps of about 28.3 degrees and 7 keys. The minimum of 1 keeps equal angles from dividing by
  // zero below, and still gives a key at each end.
  int steps = std::max(
      1, static_cast<int>(std::ceil(std::fabs(toDegrees - fromDegrees) / kMaxDegreesPerKey)));
  for (int i = 0; i <= steps; ++i) {
    // Runs from exactly 0 to exactly 1, so the first and last keys fall on the ends of the clip.
    float f = static_cast<float>(i) / static_cast<float>(steps);
    track.Key(duration * f,
              Quaternion::AngleAxis(fromDegrees + (toDegrees - fromDegrees) * f, axis));
  }
  return clip;
}

std::shared_ptr<AnimationClip> MakeFloatClip(std::string name, std::string path,
                                             AnimatedProperty property, std::string propertyName,
                                             float from, float to, float duration) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration);
  clip->AddTrack(std::move(path), property, std::move(propertyName)).Key(0, from).Key(duration, to);
  return clip;
}

std::shared_ptr<AnimationClip> MakePoseClip(std::string name, const AnimationClip& clip,
                                            float time) {
  // Any negative time stands for the end of the clip, not just the default -1.
  if (time < 0) time = clip.length;
  // With length 0 and one key per track at time 0, the pose has nothing to play through. It keeps
  // sampled values, so later changes to the source clip do not reach it.
  auto pose = std::make_shared<AnimationClip>(std::move(name), 0);
  for (const AnimationTrack& track : clip.tracks())
    pose->AddTrack(track.path, track.property, track.propertyName)
        .Key(0, track.Evaluate(time), Interpolation::Step);
  return pose;
}

}  // namespace engine
