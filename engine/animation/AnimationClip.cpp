/*
 * Builds clips in code and samples their tracks. Keys and events are sorted as they are added, so
 * evaluation can find the two keys around a time by binary search and the animator can fire events
 * in time order. The two rules set while keying, unit quaternions and stepped active flags, are
 * what evaluation relies on later.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace engine {

// The id is computed from the member, since the argument has been moved from by then; this needs
// propertyName to stay declared before propertyId.
AnimationTrack::AnimationTrack(std::string _path, AnimatedProperty _property,
                               std::string _propertyName)
    : path(std::move(_path)),
      property(_property),
      propertyName(std::move(_propertyName)),
      propertyId(Shader::PropertyToID(propertyName)) {}

AnimationTrack& AnimationTrack::Key(float time, Vector4 value, Interpolation interpolation) {
  if (property == AnimatedProperty::Active) interpolation = Interpolation::Step;
  if (property == AnimatedProperty::LocalRotation) {
    Quaternion q = Quaternion(value.x, value.y, value.z, value.w).Normalized();
    value = {q.x, q.y, q.z, q.w};
  }
  auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  // Equal times never coexist, which keeps the divisor in Evaluate above zero.
  if (at != keys_.end() && at->time == time) {
    *at = {time, value, interpolation};
  } else {
    keys_.insert(at, {time, value, interpolation});
  }
  return *this;
}

Vector4 AnimationTrack::Evaluate(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The time lies strictly between the first and last keys here, so both neighbours exist. With
  // keys at 0, 1 and 2, time 1 gives b at 2, a at 1 and f = 0.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (a.interpolation == Interpolation::Step) return a.value;
  float f = (time - a.time) / (b.time - a.time);
  if (property == AnimatedProperty::LocalRotation) {
    Quaternion q = Quaternion::Lerp({a.value.x, a.value.y, a.value.z, a.value.w},
                                    {b.value.x, b.value.y, b.value.z, b.value.w}, f);
    return {q.x, q.y, q.z, q.w};
  }
  return {a.value.x + (b.value.x - a.value.x) * f, a.value.y + (b.value.y - a.value.y) * f,
          a.value.z + (b.value.z - a.value.z) * f, a.value.w + (b.value.w - a.value.w) * f};
}

AnimationClip::AnimationClip(std::string _name, float _length, bool _loop)
    : name(std::move(_name)), length(std::max(_length, 0.0f)), loop(_loop) {}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property,
                                        std::string propertyName) {
  tracks_.emplace_back(std::move(path), property, std::move(propertyName));
  return tracks_.back();
}

void AnimationClip::AddEvent(float time, std::string functionName, int intParameter,
                             float floatParameter) {
  time = std::clamp(time, 0.0f, length);
  // Inserting after equal times makes simultaneous events fire in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, {time, std::move(functionName), intParameter, floatParameter});
}

}  // namespace engine
