// The parts of the running engine that the modules reach without it: the static facades (Time,
// Random, Debug, PlayerPrefs, the audio and touch services) and the components that join the
// engine's registries as they are enabled (a renderer joins the live renderers, a camera the
// cameras). The Engine (engine/main/Engine.h) owns every part and wires them here for as long
// as it is the current engine, so that no module below it includes it: each names only the
// parts it needs, and the types come from its own module or one below it.
#pragma once

namespace engine {

class Animator;
class AudioSystem;
class CameraRegistry;
class ColliderRegistry;
class FrameClock;
class Log;
class ParticleSystem;
class RandomSource;
class Renderer;
class RoutineScheduler;
class SaveStore;
class Scene;
class TouchService;
struct ScreenSize;
struct Services;
template <class T>
class LiveList;

struct EngineParts {
  FrameClock* clock = nullptr;
  RandomSource* random = nullptr;
  Log* log = nullptr;
  RoutineScheduler* routines = nullptr;
  Scene* scene = nullptr;
  ScreenSize* screen = nullptr;
  CameraRegistry* cameras = nullptr;
  ColliderRegistry* colliders = nullptr;
  TouchService* touches = nullptr;
  SaveStore* store = nullptr;
  Services* services = nullptr;
  AudioSystem* audio = nullptr;
  LiveList<Renderer>* renderers = nullptr;
  LiveList<Animator>* animators = nullptr;
  LiveList<ParticleSystem>* particleSystems = nullptr;

  // The parts of the current engine, the most recently made one still alive; asserted to
  // exist.
  static EngineParts& Current();
  // Makes `parts` the current ones, and gives back the ones before, for the engine to put
  // back when it goes.
  static EngineParts* MakeCurrent(EngineParts* parts);
};

}  // namespace engine
