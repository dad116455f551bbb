// What draws a frame: the platform's renderer (the GL ES one on the desktop and in the
// browser) implements it and hands itself to the Engine, which calls it at the drawing pass
// of every frame. Headless play sets none, so nothing is drawn.
#pragma once

namespace engine {

class Engine;

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Draws the scene of `engine` as it stands after LateUpdate and the animators.
  virtual void Render(Engine& engine) = 0;
};

}  // namespace engine
