// The engine: one object that owns every part of a running game and runs its frames. It sits
// above the modules it wires (tests/LayerRules.cmake holds the order), and hands them its
// parts through core/EngineParts.h. Game code reaches it through the static facades (Time,
// Random, Debug, PlayerPrefs, AudioSystem, TouchService, SceneManager), which use the current
// Engine: the most recently constructed one still alive, so each test can start from a fresh one.
//
// What it owns, in the order its members are made (they go in the reverse order, so each part
// outlives what uses it):
// - the log (where lines go: core/Debug.h), the frame clock, the random source (seeded), the
//   routine scheduler;
// - the live renderers, animators and particle systems, in enable order;
// - the screen's size, the cameras and the colliders, and the touch service that picks
//   through them;
// - the save store (the prefs and the event outbox, committed once a frame), the service
//   clients that record into its outbox, the audio system;
// - the scene and the builders of each scene index, a pending load, the renderer it draws
//   with (not owned; none headless).
//
// The whole frame, Step, in this order (Engine.cpp reads the same, pass by pass):
//  1. time advances (deltaTime is scaled game time);
//  2. pending Starts;
//  3. the touch service delivers this frame's events, its handlers run;
//  4. Update;
//  5. routines waiting on a frame, on seconds or on a condition;
//  6. LateUpdate, then animators and particle systems advance;
//  7. the renderer draws;
//  8. routines waiting for the end of the frame;
//  9. deferred destroys, then a pending scene load (the new scene built and woken);
// and last the frame's prefs and events are committed to the store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineParts.h"
#include "engine/core/LiveList.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSize.h"
#include "engine/core/Time.h"
#include "engine/input/TouchService.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/prefs/SaveStore.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"

namespace engine {

class Animator;
class FrameRenderer;
class ParticleSystem;
class Renderer;

// Builds the objects of one scene; the engine wakes them afterwards.
using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;  // seconds; the headless frame
  // Seconds: the longest step a frame of real time takes, so that a stall (a window dragged, a
  // page in the background) is not played as a leap. The window and the page hold to it.
  static constexpr float kLongestStep = 0.1f;

  struct Options {
    uint64_t seed = 1;
  };

  explicit Engine(Options options);
  Engine() : Engine(Options{}) {}
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  FrameClock& clock() { return clock_; }
  RandomSource& random() { return random_; }
  Log& log() { return log_; }
  RoutineScheduler& routines() { return routines_; }
  Scene& scene() { return scene_; }
  ScreenSize& screen() { return screen_; }
  CameraRegistry& cameras() { return cameras_; }
  ColliderRegistry& colliders() { return colliders_; }
  TouchService& touches() { return touches_; }
  // The prefs and the event outbox, committed at the end of every frame, and the service
  // clients that record into the outbox.
  SaveStore& store() { return store_; }
  Services& services() { return services_; }
  // The sounds game code starts, sent to the platform's mixer when it has set one.
  AudioSystem& audio() { return audio_; }
  // Enabled renderers, animators and particle systems of active objects, in enable order.
  LiveList<Renderer>& renderers() { return renderers_; }
  LiveList<Animator>& animators() { return animators_; }
  LiveList<ParticleSystem>& particleSystems() { return particleSystems_; }
  // What draws each frame at the drawing pass; none (headless) draws nothing. Not owned.
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

  // One frame: time, Starts, input, Update, routines, LateUpdate, drawing, end-of-frame
  // routines, then destroys and a pending scene load. The order is the whole contract.
  void Step(float unscaledSeconds);

  void RegisterScene(int index, SceneBuilder builder);
  // Loads at the end of the current frame: the old scene is destroyed whole, the new one
  // built, woken, and started at the next frame.
  void LoadScene(int index);
  // Loads at once; for start-up, before the first frame.
  bool LoadSceneNow(int index);

  // Ends the run: the scene is unloaded (its OnDestroy may still write prefs) and the store
  // makes its last commit. True when everything is saved; otherwise one error line said what
  // is not. The destructor closes an engine that is still open; no frame runs after.
  bool Close();
  int loadedScene() const { return loadedScene_; }

 private:
  void Animate();  // pass 6, after LateUpdate

  Engine* previous_;
  Log log_;
  FrameClock clock_;
  RandomSource random_;
  RoutineScheduler routines_;
  LiveList<Renderer> renderers_;  // before scene_: its components leave them as they go
  LiveList<Animator> animators_;
  LiveList<ParticleSystem> particleSystems_;
  ScreenSize screen_;
  CameraRegistry cameras_;  // before scene_: cameras and colliders leave these as they go
  ColliderRegistry colliders_;
  TouchService touches_{cameras_, colliders_, screen_};
  SaveStore store_{clock_, log_};  // before scene_: OnDestroy may still write prefs
  Services services_{store_.outbox(), log_};
  AudioSystem audio_{clock_};  // before scene_: OnDestroy may still start a sound
  Scene scene_;                // after routines_: its behaviours leave the scheduler as they go
  std::map<int, SceneBuilder> builders_;
  FrameRenderer* renderer_ = nullptr;
  int pendingScene_ = -1;
  int loadedScene_ = -1;
  bool closed_ = false;
  // Every part above, for the modules below the engine; current while this engine is.
  EngineParts parts_;
  EngineParts* previousParts_ = nullptr;
};

class SceneManager {
 public:
  static void LoadScene(int index) { Engine::Current().LoadScene(index); }
};

}  // namespace engine
