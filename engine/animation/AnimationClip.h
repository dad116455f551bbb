// Animation clips: keyframed tracks over a length in seconds, and events that call a named
// operation on a component of the animated object. States of an AnimatorController play
// clips; the scene builds them in code (ClipBuilders.h has the common shapes).
//
// A track drives one property of the animator's object or of a descendant found by path
// ("Child/Grandchild", by object names; "" is the object itself). Values are Vector4s read
// per property: (x, y, z) for positions, Euler angles and scales, (x, y, z, w) for a
// quaternion, (r, g, b, a) for colours, x for floats and active flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class AnimatedProperty {
  LocalPosition,
  LocalEulerAngles,  // degrees, blended angle by angle (so 0 to 270 turns three quarters)
  LocalRotation,     // a quaternion, blended along the shorter arc
  LocalScale,
  ImageColor,      // the colour of the UI Image on the target
  ImageAlpha,      // only the alpha of that colour
  RendererColor,   // a colour override in the target Renderer's property block
  RendererFloat,   // a float override there; other overrides stay as they are
  Active,          // the target's active flag (x >= 0.5); never blended
  ComponentFloat,  // a float a component of the target exposes by name (AnimationReceiver)
  // The anchors of the target's RectTransform: anchorMin as (x, y), anchorMax as (z, w), in
  // shares of its parent's rectangle, so a slide by whole parents fits every screen shape.
  Anchors,
};

enum class Interpolation {
  Linear,  // towards the next key
  Step,    // this key's value until the next key
};

struct Keyframe {
  float time = 0;
  Vector4 value;
  Interpolation interpolation = Interpolation::Linear;
};

class AnimationTrack {
 public:
  AnimationTrack(std::string _path, AnimatedProperty _property, std::string _propertyName);

  std::string path;
  AnimatedProperty property;
  std::string propertyName;  // the shader property or component float, for the kinds that use one
  int propertyId;            // Shader::PropertyToID(propertyName)

  // Keys are kept in time order; a key at the time of an existing one replaces it.
  AnimationTrack& Key(float time, Vector4 value,
                      Interpolation interpolation = Interpolation::Linear);
  AnimationTrack& Key(float time, float value,
                      Interpolation interpolation = Interpolation::Linear) {
    return Key(time, Vector4{value, 0, 0, 0}, interpolation);
  }
  AnimationTrack& Key(float time, Vector3 value,
                      Interpolation interpolation = Interpolation::Linear) {
    return Key(time, Vector4{value.x, value.y, value.z, 0}, interpolation);
  }
  AnimationTrack& Key(float time, Color value,
                      Interpolation interpolation = Interpolation::Linear) {
    return Key(time, Vector4{value.r, value.g, value.b, value.a}, interpolation);
  }
  AnimationTrack& Key(float time, Quaternion value,
                      Interpolation interpolation = Interpolation::Linear) {
    return Key(time, Vector4{value.x, value.y, value.z, value.w}, interpolation);
  }
  AnimationTrack& KeyActive(float time, bool active) {
    return Key(time, Vector4{active ? 1.0f : 0.0f, 0, 0, 0}, Interpolation::Step);
  }

  const std::vector<Keyframe>& keys() const { return keys_; }
  // The value at `time`, holding the first and last keys beyond them.
  Vector4 Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

// An event of a clip: at `time` the animator calls the operation `functionName` on the
// components of its object that answer it (see AnimationReceiver.h).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
};

class AnimationClip {
 public:
  AnimationClip(std::string _name, float _length, bool _loop = false);

  std::string name;
  float length;  // seconds; a clip of length 0 is a pose
  bool loop;

  // The track to key; the reference holds until the next AddTrack.
  AnimationTrack& AddTrack(std::string path, AnimatedProperty property,
                           std::string propertyName = {});
  // Times are clamped into the clip; events are kept in time order.
  void AddEvent(float time, std::string functionName, int intParameter = 0,
                float floatParameter = 0);

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
