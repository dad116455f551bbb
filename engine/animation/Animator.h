// The Animator: plays an AnimatorController on its object. Game code sets its parameters
// (windows "isShown", the book "Page", pictures "Peel" and "Stick"...), and the engine
// advances every enabled animator at pass 6 of the frame, after LateUpdate.
//
// A pass, per layer in order: the current state's time grows by the frame's scaled duration
// (times its speed) and the events it passes fire; then at most one transition is taken
// (any-state transitions first, then the state's own, in the order they were added), which
// enters its destination at time 0 and consumes the triggers it tested; then the state's clip
// writes its pose. A state entered by Rebind, by a new controller or at the first pass plays
// time 0 in its first pass. A finished state that does not loop writes its last pose once and
// then leaves the properties alone, so game code may take them over.
//
// Normalized time is the state's time over its clip's length: 0 when the state starts, 1 at
// the end of the clip, and it keeps growing after that (a loop's count of cycles). Times that
// fall within 1e-5 of a whole cycle count as that cycle, so a 0.5 s clip reads 1 after 30 steps
// of 1/60 s. A state without a clip, or with a clip of length 0, reads 1 at once.
//
// Track targets are looked up by path when the animator first plays, when it is enabled
// again and on Rebind; a target destroyed since is skipped.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

struct AnimatorStateInfo {
  int nameHash = 0;  // Animator::StringToHash of the state's name
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip
  bool loop = false;

  bool IsName(std::string_view name) const;
};

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  // A clone plays the same controller from its start, with default parameters.
  Animator(const Animator& other);

  // The id of a parameter or state name; the parameter operations take either form.
  static int StringToHash(std::string_view name);

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts over: default parameters, default states.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // [Parameters] An unknown name, or a name of another type, is logged and ignored (reads
  // give false or 0).
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  // A trigger stays set until a transition that tests it is taken, or until ResetTrigger.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);

  // Back to the default state of every layer, at time 0, with the parameters' defaults.
  void Rebind();
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // One pass (see the top of this file); the engine calls it at pass 6.
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerPlayback {
    int state = 0;
    double time = 0;       // seconds in the current state
    bool fresh = true;     // entered outside a pass: the next pass plays time 0
    bool settled = false;  // finished, not looping, last pose written
  };
  // The target of one track of one state's clip: an object (Transform, Image, Renderer,
  // GameObject or component), and for a component float the field itself.
  struct Binding {
    Ref<Object> target;
    float* value = nullptr;
  };

  void Restart();
  void Bind();
  Binding BindTrack(const AnimationTrack& track, const AnimationClip& clip);
  int ParameterIndex(int id, AnimatorParameterType type, const char* operation) const;
  const AnimatorState& StateOf(size_t layer) const;
  double NormalizedTime(size_t layer) const;
  bool AdvanceLayer(size_t layer, float deltaTime);
  bool TryTransition(size_t layer);
  bool Holds(const AnimatorTransition& transition, size_t layer) const;
  void Enter(size_t layer, int state);
  bool FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
  void ApplyPose(size_t layer);
  void Apply(const AnimationTrack& track, const Binding& binding, Vector4 value);
  bool StillPlaying(unsigned generation) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> values_;  // per parameter; bools and triggers as 0 or 1
  std::vector<LayerPlayback> layers_;
  std::vector<Binding> bindings_;
  std::vector<size_t> firstBinding_;  // per state, the layers' states one after another
  std::vector<size_t> firstState_;    // per layer, its first entry in firstBinding_
  bool bound_ = false;
  unsigned generation_ = 0;  // grows on Restart, so a pass can tell an event restarted it
  MaterialPropertyBlock scratch_;
  LiveLink<Animator> live_;
};

}  // namespace engine
