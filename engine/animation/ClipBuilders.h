// Ready-made clips of the shapes the scene animates: an image fading, an object scaling,
// moving and turning, a renderer or component float running from one value to another, and
// the pose a clip ends on. Each runs linearly over `duration` seconds and does not loop; a
// clip that needs more tracks adds them with AddTrack.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

// The alpha of the UI Image at `path`.
std::shared_ptr<AnimationClip> MakeFadeClip(std::string name, std::string path, float from,
                                            float to, float duration);
// The local scale of the object at `path`.
std::shared_ptr<AnimationClip> MakeScaleClip(std::string name, std::string path, Vector3 from,
                                             Vector3 to, float duration);
// The local position and rotation of the object at `path` (the camera's two views).
std::shared_ptr<AnimationClip> MakePlacementClip(std::string name, std::string path,
                                                 Vector3 fromPosition, Quaternion fromRotation,
                                                 Vector3 toPosition, Quaternion toRotation,
                                                 float duration);
// The local rotation of the object at `path` about `axis` (in its parent's space), from
// `fromDegrees` to `toDegrees`: a peel, a page turn. Keyed every 30 degrees or less, so turns
// beyond half a circle keep their direction.
std::shared_ptr<AnimationClip> MakeTurnClip(std::string name, std::string path, Vector3 axis,
                                            float fromDegrees, float toDegrees, float duration);
// One float: `property` is RendererFloat (a shader property such as "_AlphaChange"),
// ComponentFloat (a field a component exposes) or ImageAlpha (no name).
std::shared_ptr<AnimationClip> MakeFloatClip(std::string name, std::string path,
                                             AnimatedProperty property, std::string propertyName,
                                             float from, float to, float duration);
// A clip of length 0 that holds what `clip` shows at `time` (its end by default), without
// its events: the resting look of a state that must not play anything when entered.
std::shared_ptr<AnimationClip> MakePoseClip(std::string name, const AnimationClip& clip,
                                            float time = -1);

}  // namespace engine
