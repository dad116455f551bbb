#include "engine/main/Engine.h"

#include <cassert>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Options options)
    : previous_(current), random_(options.seed), routines_(clock_), scene_(routines_) {
  current = this;
  parts_ = {&clock_,    &random_,  &log_,       &routines_,  &scene_,
            &screen_,   &cameras_, &colliders_, &touches_,   &store_,
            &services_, &audio_,   &renderers_, &animators_, &particleSystems_};
  previousParts_ = EngineParts::MakeCurrent(&parts_);
}

Engine::~Engine() {
  if (!closed_) Close();
  current = previous_;
  EngineParts::MakeCurrent(previousParts_);
}

bool Engine::Close() {
  assert(!closed_ && "the engine is closed already");
  closed_ = true;
  scene_.Unload();
  return store_.Flush();  // what the last frame and the unload wrote
}

Engine& Engine::Current() {
  assert(current && "no Engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

void Engine::Step(float unscaledSeconds) {
  assert(!closed_ && "no frame runs after Close");
  clock_.Advance(unscaledSeconds);          // 1. time
  scene_.RunPendingStarts();                // 2. Starts
  touches_.Deliver();                       // 3. touch events
  scene_.Update();                          // 4. Update
  routines_.ResumeFrameWaits();             // 5. routines on a frame, seconds or a condition
  scene_.LateUpdate();                      // 6. LateUpdate,
  Animate();                                //    then animators and particle systems
  if (renderer_) renderer_->Render(*this);  // 7. drawing
  routines_.ResumeEndOfFrame();             // 8. routines at the end of the frame
  scene_.FlushDestroys();                   // 9. destroys, then a pending scene load
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(index);
  }
  store_.Commit();  //    then the frame's prefs and events, the new scene's Awakes included
}

void Engine::Animate() {
  float deltaTime = clock_.deltaTime;
  animators_.ForEach([deltaTime](Animator& a) { a.Advance(deltaTime); });
  particleSystems_.ForEach([deltaTime](ParticleSystem& p) { p.Simulate(deltaTime); });
}

void Engine::RegisterScene(int index, SceneBuilder builder) {
  builders_[index] = std::move(builder);
}

void Engine::LoadScene(int index) {
  pendingScene_ = index;
}

bool Engine::LoadSceneNow(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    Debug::LogError("no scene is registered with index " + std::to_string(index));
    return false;
  }
  scene_.Unload();
  scene_.BeginBuild();
  it->second(scene_);
  scene_.Awaken();
  loadedScene_ = index;
  return true;
}

}  // namespace engine
