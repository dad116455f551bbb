// The screen in pixels, as the platform last set it on the engine; cameras, the canvas and the
// touch service read it.
#pragma once

namespace engine {

struct ScreenSize {
  int width = 1080;
  int height = 1920;
};

}  // namespace engine
