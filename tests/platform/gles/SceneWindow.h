// The real main scene, built from the bundled levels (with both tutorials done unless a first
// run is asked for), drawn by the GL ES renderer into an offscreen window and stepped at the
// fixed step: the screenshot tests play it with touches through the touch-gesture service and
// look at what it drew.
#pragma once

#include "engine/main/Engine.h"
#include "engine/render/Camera.h"
#include "tests/platform/gles/OffscreenGl.h"

namespace platform::testing {

class SceneWindow {
 public:
  // `texturesMadeAhead`: the levels' textures are made ready for the GPU before the first
  // frame, and their pixels freed, as the window's loader thread does.
  explicit SceneWindow(sdl::WindowOptions::Context context = sdl::WindowOptions::Context::Automatic,
                       bool texturesMadeAhead = false, bool tutorialsDone = true, int width = 540,
                       int height = 960);
  ~SceneWindow();

  bool ready() const { return gl_.ready(); }
  const std::string& error() const { return gl_.error(); }
  OffscreenGl& gl() { return gl_; }
  engine::Engine& engine() { return engine_; }

  // Steps `n` frames, each drawn, and reads the last one.
  void Frames(int n);
  // Plays a touch script file (its points on the 1080 x 1920 screen moved to this window's) up
  // to frame `lastFrame`, drawing only that frame, and reads it.
  void Play(const std::string& file, uint64_t lastFrame);
  // Down in the next frame, up two frames later, at a screen point (pixels, origin bottom left).
  void Tap(engine::Vector2 screen);
  engine::Vector2 ScreenOf(engine::Vector3 world) const;
  engine::Transform& Page(int index) const;
  // The scrapbook shown as the fade's mid-action shows it, with the first three pictures of
  // the first page cut out as taps record them, stepped until the book lies open on its first
  // page.
  void OpenTheBook();

 private:
  OffscreenGl gl_;  // before the engine: the renderer outlives the scene it draws
  engine::Engine engine_;
};

}  // namespace platform::testing
