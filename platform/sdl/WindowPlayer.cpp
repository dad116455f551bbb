/*
 * Runs a game in a desktop window: Open makes the window, then a renderer on its GL context, and
 * Play steps the engine frame by frame until the frame count is reached or the player quits. Each
 * turn of the loop takes events, sets the screen size, steps the engine, shows what was drawn, and
 * measures the frame for the report. The renderer and sound output are lent to the engine only for
 * the length of Play. PrepareTextures has to come before Play, which moves its result into the
 * renderer.
 */
#include "platform/sdl/WindowPlayer.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>

#include "platform/gles/PngFile.h"

namespace platform::sdl {

namespace {

constexpr double kPacedFrameSeconds = 1 / 60.0;  // without vsync, real-time play sleeps to this
constexpr double kFrameBudgetMs = 1000 / 60.0;   // a 60 Hz display's frame

// The thread clock counts the calling thread alone; the process clock adds up all threads, so its
// share of a frame can exceed the frame's wall time.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The window's picture is lost or must be drawn again in full.
bool Exposes(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  const Uint8 e = event.window.event;
  return e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e == SDL_WINDOWEVENT_RESTORED || e == SDL_WINDOWEVENT_SHOWN;
}

double SecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool IsQuit(const SDL_Event& event) {
  if (event.type == SDL_QUIT) return true;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return event.type == SDL_KEYDOWN &&
         (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
}

// SDL falls back on a driver that shows nothing when there is no display. Chosen by the
// player (SDL_VIDEODRIVER) it is offscreen work; fallen back on, a game that runs until it is
// closed would run unseen until it is killed.
bool NoDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool unseen =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  return unseen && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

// Whole milliseconds, rounded down: a frame that took 4.2 ms leaves 12.47, so it sleeps 12. A
// frame already past its time doesn't sleep.
void Pace(std::chrono::steady_clock::time_point frameStart) {
  double left = kPacedFrameSeconds - SecondsSince(frameStart);
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
}

// The first frame counts towards the drawn totals but not towards the longest frame or those over
// budget.
void Count(const FrameReport& frame, WindowPlayReport& report) {
  if (!frame.drawn) {
    ++report.framesSkipped;
  } else if (frame.whole) {
    ++report.framesWhole;
  } else {
    ++report.framesPart;
  }
  report.drawnPixels += frame.drawnPixels;
  if (frame.frame == 1) return;  // the start-up's
  report.longestFrameMs = std::max(report.longestFrameMs, frame.wallMs);
  if (frame.wallMs > kFrameBudgetMs) ++report.framesOverBudget;
}

}  // namespace

WindowPlayer::~WindowPlayer() = default;

// The trim hands heap memory freed by now back to the system.
void WindowPlayer::PrepareTextures(const engine::TextureCache& textures) {
  prepared_.Prepare(textures);
  malloc_trim(0);
}

bool WindowPlayer::Open(std::string& error) {
  // Read first: the font's glyphs are made while SDL opens the window and its context.
  gles::GlesRenderer::Font font = gles::GlesRenderer::Font::Load(options_.fontFile);
  window_ = SdlWindow::Open(options_.window, error);
  if (!window_) return false;
  // Only endless play is refused; with a frame count set, drawing unseen is allowed.
  if (options_.frames == 0 && NoDisplay()) {
    window_.reset();
    error =
        "there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
        "run with --headless, or with --frames N for frames drawn off screen";
    return false;
  }
  // Needs the GL context that opening the window made, so it comes after it.
  renderer_ = gles::GlesRenderer::Create(&SdlWindow::GetProcAddress, window_->flavour(),
                                         std::move(font), error);
  return renderer_ != nullptr;
}

bool WindowPlayer::Play(engine::Engine& engine, WindowPlayReport& report, std::string& error) {
  report = {};
  report.gl = renderer_->Description();
  report.keepsBackBuffer = window_->keepsBackBuffer();
  renderer_->Adopt(std::move(prepared_));
  // Drawing only the damaged part relies on the rest of the last frame still being in the back
  // buffer. Where a swap may lose it, a changed frame is drawn whole.
  renderer_->SetRedraw(options_.redrawAll           ? gles::Redraw::Always
                       : window_->keepsBackBuffer() ? gles::Redraw::Damage
                                                    : gles::Redraw::Changed);
  engine.SetRenderer(renderer_.get());
  auto last = std::chrono::steady_clock::now();
  double cpuAfterFirst = 0, processCpuAfterFirst = 0;
  long long drawCalls = 0;
  bool written = true;
  while (options_.frames == 0 || report.frames < options_.frames) {
    if (!TakeEvents(engine, report)) break;
    auto frameStart = std::chrono::steady_clock::now();
    float elapsed = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    // Time spent minimised in TakeEvents falls into the next frame's elapsed time; the clamp keeps
    // that from becoming one huge step.
    float step = options_.fixedStep ? engine::Engine::kFixedStep
                                    : std::clamp(elapsed, 0.0f, engine::Engine::kLongestStep);
    SetScreen(engine);
    engine.clock().wallTimeMs = engine::SystemWallTimeMs();  // the events of the frame carry it
    if (options_.beforeFrame) options_.beforeFrame(engine, engine.clock().frameCount + 1);
    if (options_.beforeStep) options_.beforeStep(engine, step);
    // Never true in endless play: with frames at 0, the count plus one is at least 1.
    const bool screenshot = report.frames + 1 == options_.frames && !options_.screenshot.empty();
    // Asked for before the step, so the picture is drawn in full even if nothing changed.
    if (screenshot) renderer_->RedrawWhole();
    // Read after the hooks, whose CPU time is thus left out; the wall time, counted from
    // frameStart, includes them.
    const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    engine.Step(step);
    ++report.frames;
    // Must precede Show: after a swap the back buffer's contents may be undefined.
    if (screenshot) written = WriteScreenshot(engine, error);
    const gles::FrameStats& drawn = renderer_->lastFrame();
    if (drawn.drawn)
      window_->Show(drawn.whole
                        ? gles::PixelRect{0, 0, engine.screen().width, engine.screen().height}
                        : drawn.damage);
    FrameReport frame;
    frame.frame = report.frames;
    frame.drawn = drawn.drawn;
    frame.whole = drawn.whole;
    frame.drawnPixels = drawn.drawnPixels;
    frame.screenPixels = static_cast<long long>(engine.screen().width) *
                         static_cast<long long>(engine.screen().height);
    frame.mainCpuMs = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1000;
    frame.processCpuMs = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpu) * 1000;
    // Includes any wait inside the swap, but not the sleep in Pace.
    frame.wallMs = SecondsSince(frameStart) * 1000;
    frame.drawCalls = drawn.drawCalls;
    Count(frame, report);
    drawCalls += drawn.drawCalls;
    if (report.frames > 1) {
      cpuAfterFirst += frame.mainCpuMs;
      processCpuAfterFirst += frame.processCpuMs;
    }
    if (options_.afterFrame) options_.afterFrame(engine, frame);
    if (report.frames == 1) {
      // Taken before the sound opens, so the device's opening time isn't part of the start-up.
      report.startupMs = SecondsSince(options_.launched) * 1000;
      OpenSound(engine);
    }
    // A frame not swapped waits for nothing: the loop keeps its pace by sleeping.
    if ((!options_.fixedStep || options_.paced) && !(drawn.drawn && window_->vsync()))
      Pace(frameStart);
  }
  engine.SetRenderer(nullptr);
  // The engine lets go of the mixer before Pause resets it.
  if (audio_) {  // the clips belong to the game, which may go once Play returns
    engine.audio().SetOutput(nullptr);
    audio_->Pause();
  }
  // Averages leave out the first frame: CPU times of 40, 4 and 6 ms give (4 + 6) / 2 = 5. Draw
  // calls below are averaged over all frames.
  if (report.frames > 1) {
    report.cpuMsPerFrame = cpuAfterFirst / static_cast<double>(report.frames - 1);
    report.processCpuMsPerFrame = processCpuAfterFirst / static_cast<double>(report.frames - 1);
  }
  if (report.frames > 0)
    report.drawCallsPerFrame = static_cast<double>(drawCalls) / static_cast<double>(report.frames);
  return written;
}

// Failure here doesn't stop the game: it plays on silent, and the noSound hook, if set, gets the
// reason.
void WindowPlayer::OpenSound(engine::Engine& engine) {
  if (!options_.sound) return;
  audio_ = SdlAudioOutput::Open(soundProblem_);
  if (!audio_) {
    if (options_.noSound) options_.noSound(soundProblem_);
    return;
  }
  // The mixer is connected before Resume starts the callback that reads it.
  engine.audio().SetOutput(&audio_->mixer());
  audio_->Resume();
}

// False once the player has asked to quit. A minimised window waits here for events.
bool WindowPlayer::TakeEvents(engine::Engine& engine, WindowPlayReport& report) {
  auto handle = [&](const SDL_Event& event) {
    if (IsQuit(event)) {
      report.quitByPlayer = true;
      return false;
    }
    // An exposed window needs its full picture even when the game itself changed nothing.
    if (Exposes(event)) renderer_->RedrawWhole();
    input_.Handle(event, engine.touches(), Space());
    return true;
  };
  SDL_Event event;
  // Blocks without using CPU until an event such as a restore ends the minimised state; a failed
  // wait ends the loop too. The poll below then drains what is queued.
  while (window_->minimized() && SDL_WaitEvent(&event))
    if (!handle(event)) return false;
  while (SDL_PollEvent(&event))
    if (!handle(event)) return false;
  return true;
}

PointerSpace WindowPlayer::Space() const {
  PointerSpace space;
  window_->WindowSize(space.windowWidth, space.windowHeight);
  window_->DrawableSize(space.drawableWidth, space.drawableHeight);
  // At least 1, so scaling points to pixels can't divide by zero. On a high-DPI screen a 540-point
  // width may be 1080 pixels, a factor of 2.
  space.windowWidth = std::max(1, space.windowWidth);
  space.windowHeight = std::max(1, space.windowHeight);
  return space;
}

// Called before each step, so a resize takes effect in the very next frame.
void WindowPlayer::SetScreen(engine::Engine& engine) const {
  int width = 0, height = 0;
  window_->DrawableSize(width, height);
  engine.screen() = {std::max(1, width), std::max(1, height)};
}

// Reads back at the size the frame was stepped with, so it must run before SetScreen changes it.
bool WindowPlayer::WriteScreenshot(engine::Engine& engine, std::string& error) {
  const engine::ScreenSize screen = engine.screen();
  renderer_->ReadPixels(screen.width, screen.height, pixels_);
  return gles::WritePng(options_.screenshot, screen.width, screen.height, pixels_, error);
}

}  // namespace platform::sdl
