// Ready-made controllers of the shapes the scene needs; each returns a controller to share
// between the animators (and template clones) that play it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

// A look switched by a bool (a window on "isShown", the camera on "FocusScrapbook"):
// "Off", the default, holds the pose `offClip` ends on without playing it; "On" plays
// `onClip` when the bool turns true; "TurningOff" plays `offClip` when it turns false again.
std::shared_ptr<AnimatorController> MakeToggleController(std::string name, std::string parameter,
                                                         AnimationClipPtr onClip,
                                                         AnimationClipPtr offClip);

// One trigger per clip (a picture's "Peel" and "Stick"): "Idle", the default, plays nothing;
// setting a trigger plays its clip, from whichever state is current, in a state named after
// the trigger.
std::shared_ptr<AnimatorController> MakeTriggerController(
    std::string name, std::vector<std::pair<std::string, AnimationClipPtr>> triggers);

// An integer that steps through `values` in increasing order (the book's "Page" −1, 0, 1, 2).
// The default state "<parameter> <values[0]>" is the integer's default and plays upClips[0]
// (a pose such as the closed book, so that Rebind puts the look back too; null plays
// nothing). Changing the integer to values[i] enters "<parameter> <values[i]> up", playing
// upClips[i], when it grew, and "<parameter> <values[i]> down", playing downClips[i], when it
// shrank; the last of downClips is never played and may be null.
std::shared_ptr<AnimatorController> MakeStepController(std::string name, std::string parameter,
                                                       std::vector<int> values,
                                                       std::vector<AnimationClipPtr> upClips,
                                                       std::vector<AnimationClipPtr> downClips);

// A single state playing `clip` (the page rip, which is rebound to play again).
std::shared_ptr<AnimatorController> MakeClipController(std::string name, AnimationClipPtr clip);

}  // namespace engine
