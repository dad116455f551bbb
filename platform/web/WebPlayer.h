// Plays an Engine in the browser page: a WebGL 1 context on the page's canvas running the same
// GL ES 2 renderer as the desktop window, the browser's animation frames driving Engine::Step
// (by the real time, at most 0.1 s a frame, or by the fixed step when asked), touch and mouse
// into the touch-gesture service, and the canvas kept at its CSS size times the device pixel
// ratio, within a budget of pixels, so the engine's screen is the canvas's pixels (the same
// letterboxing as the window). An animation frame in which nothing changed draws nothing, so
// the canvas keeps its picture and the browser composites nothing new; the drawing buffer is
// preserved between frames, so any other is drawn only where it changed (a resized canvas is
// drawn whole).
// Its sound is Web Audio (WebAudioOutput), started by the player's first gesture. When the page
// is hidden, presses end, the sound stops, the store commits and the game pauses until it is
// shown again. When the browser takes the WebGL context away (a phone short of memory), the
// loss is prevented, so that the browser may give it back, and the game pauses the same way;
// when it comes back, every GL object is made anew (a new renderer, the textures' pixels
// decoded again from their files) and the game goes on where it was, drawn whole. The browser
// entry point makes one and keeps it for the page's life.
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/main/Engine.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebInput.h"

namespace platform::web {

struct WebPlayOptions {
  std::string canvas = "#canvas";  // CSS selector of the page's canvas
  std::string fontFile;            // the UI's glyphs: a baked atlas or a TrueType font
  bool fixedStep = false;          // Engine::kFixedStep per animation frame
  // Runs after each frame is stepped and drawn, with its number (the first is 1).
  std::function<void(uint64_t)> afterFrame;
};

class WebPlayer {
 public:
  explicit WebPlayer(WebPlayOptions options) : options_(std::move(options)) {}
  WebPlayer(const WebPlayer&) = delete;
  WebPlayer& operator=(const WebPlayer&) = delete;
  ~WebPlayer();

  // Makes the WebGL context and the renderer, and the sound (a browser without Web Audio plays
  // silently, with one line in the console); false, with the reason in `error`, when the
  // browser has no WebGL or the context cannot serve the renderer.
  bool Open(std::string& error);
  // Makes the GPU images of the textures of `textures` that are only drawn, ahead of their
  // first draw, and frees their pixels (gles::PreparedTextures): a phone keeps one copy of
  // the art, not two. After Open. `textures` must outlive the player: a context that comes
  // back decodes them again.
  void PrepareTextures(engine::TextureCache& textures);
  // Starts playing `engine`, which must outlive the player, on the browser's animation
  // frames; returns at once.
  void Play(engine::Engine& engine);

 private:
  static void Frame(void* self);
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
  static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
  // The WebGL context on the canvas and the renderer on it; false, with the reason in `error`.
  bool MakeContext(std::string& error);
  // Pauses while the page is hidden or the context lost, and plays on when neither holds.
  void UpdatePause();
  void FitCanvas();

  WebPlayOptions options_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<gles::GlesRenderer> renderer_;  // null while the context is lost
  std::unique_ptr<WebInput> input_;
  std::unique_ptr<WebAudioOutput> audio_;
  bool b_audioAttached_ = false;  // the engine's sound goes to audio_'s mixer
  engine::Engine* engine_ = nullptr;
  engine::TextureCache* textures_ = nullptr;  // the levels', made again with a new context
  double lastFrameMs_ = 0;  // 0: the next frame is the first after a start or a pause
  bool b_resized_ = true;
  bool b_hidden_ = false;
  bool b_contextLost_ = false;
  bool b_paused_ = false;
};

}  // namespace platform::web
