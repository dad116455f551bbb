// Plays an Engine in the desktop window: every frame it takes SDL's events (window close and
// Escape quit; mouse and touch go to the touch-gesture service), sets the engine's screen to
// the drawable size, steps the engine — by the real time, or by the fixed step for scripted
// and screenshot runs — which draws through the GL ES renderer, and shows the frame. A frame
// that changed nothing is neither drawn nor shown, and one that changed a little is drawn and
// shown only where it changed, where the window's back buffer keeps the frame before
// (BackBuffer.h); the first frame, one after the window was exposed and the screenshot's are
// drawn whole. Real-time play is paced to 60 frames a second by sleeping whenever no swap
// waits for the display. While the window is minimised it sleeps in SDL_WaitEvent. The game's
// sounds play on SDL's audio device while Play runs. The command line's window mode and the
// benchmarks use it; the window can be opened while the levels are still loading.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "engine/main/Engine.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/PreparedTextures.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

// One frame as the window played it.
struct FrameReport {
  uint64_t frame = 0;         // the first is 1
  bool drawn = false;         // false: skipped, nothing changed
  bool whole = false;         // drawn all over
  long long drawnPixels = 0;  // the damage drawn, or the whole screen
  long long screenPixels = 0;
  double processCpuMs = 0;  // stepping, drawing and showing, every thread of the process
  double mainCpuMs = 0;     // the same on this thread
  double wallMs = 0;        // the same in wall time, until it was shown
  int drawCalls = 0;
};

struct WindowPlayOptions {
  WindowOptions window;
  std::string fontFile;    // the UI's TrueType font
  uint64_t frames = 0;     // stop after this many frames; 0: when the player quits
  bool fixedStep = false;  // Engine::kFixedStep per frame, whatever the clock says
  bool paced = false;      // the fixed step too held to 60 frames a second
  bool sound = true;       // false: no audio device is opened and nothing is heard
  // Hears why there is no sound, when the audio device cannot be had.
  std::function<void(const std::string&)> noSound;
  std::string screenshot;  // a PNG of the last frame, when `frames` is set
  // Runs before each frame with the number of the frame about to be stepped (the first is 1).
  std::function<void(engine::Engine&, uint64_t)> beforeFrame;
  // Runs right before each step, once the frame's touches are in, with the step it takes:
  // --record writes the frame down here.
  std::function<void(engine::Engine&, float)> beforeStep;
  // Runs after each frame is shown, with its figures; the back buffer still holds the frame
  // where the window keeps it.
  std::function<void(engine::Engine&, const FrameReport&)> afterFrame;
  // Every frame drawn whole and shown, changed or not: what drawing only what changed must
  // look the same as.
  bool redrawAll = false;
  // When the program started, for the start-up figure.
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

struct WindowPlayReport {
  uint64_t frames = 0;
  double startupMs = 0;  // from `launched` until the first frame was shown
  double cpuMsPerFrame =
      0;  // this thread's CPU time stepping, drawing and showing, after the first
  double processCpuMsPerFrame = 0;  // the same for the whole process
  double drawCallsPerFrame = 0;
  uint64_t framesWhole = 0, framesPart = 0, framesSkipped = 0;
  long long drawnPixels = 0;      // over every frame
  double longestFrameMs = 0;      // wall time, stepping to shown, after the first
  uint64_t framesOverBudget = 0;  // after the first, longer than a 60 Hz display's frame
  bool keepsBackBuffer = false;
  std::string gl;  // the GL renderer and version
  bool quitByPlayer = false;
};

class WindowPlayer {
 public:
  explicit WindowPlayer(WindowPlayOptions options) : options_(std::move(options)) {}
  WindowPlayer(const WindowPlayer&) = delete;
  WindowPlayer& operator=(const WindowPlayer&) = delete;
  ~WindowPlayer();

  // Opens the window, its GL context and the renderer; false, with the reason in `error`,
  // when one of them cannot be had. The audio device opens once the first frame is shown
  // (opening it can take a while, and the first frame need not wait): without one the game
  // plays silently, and soundProblem() and the options' noSound say why.
  bool Open(std::string& error);
  const std::string& soundProblem() const { return soundProblem_; }
  // Makes the GPU images of the textures of `textures` that are only drawn, ahead of their
  // first draw, and frees their pixels (gles::PreparedTextures). It may run on the thread
  // that loads them while Open runs on this one: it touches nothing Open does. Play hands
  // them to the renderer.
  // The loading thread's freed memory then goes back to the system, where the first frame's
  // drawing takes it up again, rather than lying in that thread's heap.
  void PrepareTextures(const engine::TextureCache& textures);
  // Plays `engine` in the open window until the player quits or the frames have run; false,
  // with the reason in `error`, when the screenshot cannot be written.
  bool Play(engine::Engine& engine, WindowPlayReport& report, std::string& error);

  SdlWindow& window() { return *window_; }
  gles::GlesRenderer& renderer() { return *renderer_; }

 private:
  bool TakeEvents(engine::Engine& engine, WindowPlayReport& report);
  void OpenSound(engine::Engine& engine);
  PointerSpace Space() const;
  void SetScreen(engine::Engine& engine) const;
  bool WriteScreenshot(engine::Engine& engine, std::string& error);

  WindowPlayOptions options_;
  std::unique_ptr<SdlWindow> window_;  // before the renderer: its context outlives the GL objects
  std::unique_ptr<gles::GlesRenderer> renderer_;
  gles::PreparedTextures prepared_;
  std::unique_ptr<SdlAudioOutput> audio_;  // null: no sound
  std::string soundProblem_;
  SdlInput input_;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform::sdl
