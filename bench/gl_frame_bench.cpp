// The desktop window's figures on this machine's GL: start-up to the first drawn frame
// (window, GL context, renderer, the bundled levels loading meanwhile, the scene, the first
// frame with every texture uploaded); one frame of the magazine phase — the engine's step, the
// renderer's drawing and the swap — in this thread's CPU time beside the whole process's (a
// software GL rasterises on threads of its own), with its wall time, draw calls and heap
// allocations; and the resident memory of a long run, early and late. The frame is also
// measured on a GL that does nothing, which leaves only the game's own CPU time. The magazine
// frame is drawn whole every frame, as it costs when it all changes, and as the window draws
// it, only where it changed (at rest: not at all). Level 1, played in the window by its touch
// script, reports each frame — drawn whole, in part or skipped, its pixels, whole-process and
// main-thread CPU, wall time, draw calls — into the file FRAME_LOG names, and its totals as
// counters. The GL renderer string is in the benchmark's context lines.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "bench/AllocationCounter.h"
#include "engine/assets/TextureCache.h"
#include "engine/main/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/scene/MainSceneStart.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/PreparedTextures.h"
#include "platform/headless/TouchScript.h"
#include "platform/headless/TouchScriptPlayer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowPlayer.h"

#ifndef SCRAPBOOK_SOURCE_DIR
#error "SCRAPBOOK_SOURCE_DIR names the source tree, where tests/touches/level1.txt is"
#endif

namespace {

using platform::gles::GlesRenderer;
using platform::sdl::SdlWindow;

// [A GL that does nothing] Every entry point returns zero, except what building the shaders
// and the textures needs to see succeed.
template <class F>
struct Idle;
template <class R, class... A>
struct Idle<R (*)(A...)> {
  static R Call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

GLuint nextName = 1;
GLuint CreateName() {
  return nextName++;
}
GLuint CreateShaderName(GLenum) {
  return nextName++;
}
void GenNames(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = nextName++;
}
void Succeeded(GLuint, GLenum, GLint* value) {
  *value = GL_TRUE;
}
// A depth buffer and the usual largest texture, so that the renderer takes its usual paths.
void Integer(GLenum name, GLint* value) {
  *value = name == GL_DEPTH_BITS ? 24 : name == GL_MAX_TEXTURE_SIZE ? 4096 : 0;
}
const GLubyte* Name(GLenum) {
  return reinterpret_cast<const GLubyte*>("OpenGL ES 3.0 null GL");
}

void* IdleGl(const char* name) {
  std::string_view n(name);
  if (n == "glCreateProgram") return reinterpret_cast<void*>(&CreateName);
  if (n == "glCreateShader") return reinterpret_cast<void*>(&CreateShaderName);
  if (n == "glGenTextures" || n == "glGenBuffers") return reinterpret_cast<void*>(&GenNames);
  if (n == "glGetShaderiv" || n == "glGetProgramiv") return reinterpret_cast<void*>(&Succeeded);
  if (n == "glGetString") return reinterpret_cast<void*>(&Name);
  if (n == "glGetIntegerv") return reinterpret_cast<void*>(&Integer);
#define SCRAPBOOK_IDLE(function, upper) \
  if (n == "gl" #function) return reinterpret_cast<void*>(&Idle<PFNGL##upper##PROC>::Call);
  SCRAPBOOK_GL_FUNCTIONS(SCRAPBOOK_IDLE)
#undef SCRAPBOOK_IDLE
  return nullptr;
}

// [The scene]

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the process holds in memory now, in megabytes.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

std::string FontFile() {
  return (game::BundledAssetsFolder() / "fonts" / "DejaVuSans-Bold.ttf").string();
}

game::GameContent LoadContent(engine::TextureCache& textures) {
  return game::MakeGameContent(
      game::LevelLoader(game::BundledAssetsFolder(), textures).LoadCatalog());
}

// The levels' content, their textures made ready for the GPU and their pixels freed, as the
// window's loading thread does.
struct Loaded {
  game::GameContent content;
  platform::gles::PreparedTextures prepared;
};
Loaded LoadAndPrepare(engine::TextureCache& textures) {
  Loaded loaded{LoadContent(textures), {}};
  loaded.prepared.Prepare(textures);
  return loaded;
}

// The main scene of the first level on `engine`, tutorials done, at the window's size.
void StartScene(engine::Engine& engine, game::GameContent content, const SdlWindow& window) {
  engine.log().SetSink([](engine::LogLevel, std::string_view) {});
  game::StartMainScene(engine, std::move(content), {.tutorialsDone = true});
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  engine.screen() = {width, height};
}

// SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise: no vsync, no X server needed.
std::unique_ptr<SdlWindow> OpenWindow(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  std::string error;
  platform::sdl::WindowOptions options;
  options.vsync = false;
  auto window = SdlWindow::Open(options, error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}

// [Benchmarks]

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::TextureCache textures;
    auto loading = std::async(std::launch::async, [&textures] { return LoadAndPrepare(textures); });
    auto window = OpenWindow(state);
    if (!window) return;
    std::string error;
    auto renderer =
        GlesRenderer::Create(&SdlWindow::GetProcAddress, window->flavour(), FontFile(), error);
    Loaded loaded = loading.get();
    renderer->Adopt(std::move(loaded.prepared));
    engine::Engine engine;
    StartScene(engine, std::move(loaded.content), *window);
    engine.SetRenderer(renderer.get());
    engine.Step(engine::Engine::kFixedStep);
    window->Swap();
    state.PauseTiming();
    engine.SetRenderer(nullptr);
    state.counters["draw calls"] = renderer->lastFrame().drawCalls;
    state.counters["textures"] = renderer->lastFrame().textureUploads;
    state.SetLabel(renderer->Description());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The magazine on `engine`, drawn by a renderer on `window`'s GL (or on one that does nothing),
// stepped past its start-up so that everything is uploaded and settled.
struct Magazine {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlesRenderer> renderer;
  engine::TextureCache textures;
  engine::Engine engine;

  bool Open(benchmark::State& state, bool idleGl, platform::gles::Redraw redraw) {
    window = OpenWindow(state);
    if (!window) return false;
    std::string error;
    renderer = idleGl
                   ? GlesRenderer::Create(&IdleGl, platform::gles::GlFlavour::Es, FontFile(), error)
                   : GlesRenderer::Create(&SdlWindow::GetProcAddress, window->flavour(), FontFile(),
                                          error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return false;
    }
    Loaded loaded = LoadAndPrepare(textures);
    renderer->Adopt(std::move(loaded.prepared));
    StartScene(engine, std::move(loaded.content), *window);
    engine.SetRenderer(renderer.get());
    renderer->SetRedraw(redraw);
    for (int i = 0; i < 60; ++i) Frame();
    return true;
  }
  void Frame() {
    engine.Step(engine::Engine::kFixedStep);
    if (renderer->lastFrame().drawn) window->Swap();
  }
  ~Magazine() { engine.SetRenderer(nullptr); }
};

// One frame of the magazine at rest, stepped, drawn and shown: this thread's CPU time is the
// benchmark's time; the whole process's CPU time and the wall time are counters beside it.
void MagazineFrame(benchmark::State& state, bool idleGl,
                   platform::gles::Redraw redraw = platform::gles::Redraw::Always) {
  Magazine magazine;
  if (!magazine.Open(state, idleGl, redraw)) return;
  long long allocations = 0;
  long long drawCalls = 0, drawn = 0;
  double processSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    long long before = bench::AllocationCount();
    double thread = Seconds(CLOCK_THREAD_CPUTIME_ID);
    double process = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    double wall = Seconds(CLOCK_MONOTONIC);
    magazine.Frame();
    state.SetIterationTime(Seconds(CLOCK_THREAD_CPUTIME_ID) - thread);
    processSeconds += Seconds(CLOCK_PROCESS_CPUTIME_ID) - process;
    wallSeconds += Seconds(CLOCK_MONOTONIC) - wall;
    allocations += bench::AllocationCount() - before;
    drawCalls += magazine.renderer->lastFrame().drawCalls;
    drawn += magazine.renderer->lastFrame().drawn;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["process ms"] = processSeconds * 1e3 / frames;
  state.counters["wall ms"] = wallSeconds * 1e3 / frames;
  state.counters["draw calls"] = static_cast<double>(drawCalls) / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["drawn share"] = static_cast<double>(drawn) / frames;
  state.SetLabel(magazine.renderer->Description());
}

void BM_MagazineFrame(benchmark::State& state) {
  MagazineFrame(state, false);
}
BENCHMARK(BM_MagazineFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

// At rest, drawn only where it changed: nothing, every frame.
void BM_MagazineFrameAtRest(benchmark::State& state) {
  MagazineFrame(state, false, platform::gles::Redraw::Damage);
}
BENCHMARK(BM_MagazineFrameAtRest)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

void BM_MagazineFrameOnIdleGl(benchmark::State& state) {
  MagazineFrame(state, true);
}
BENCHMARK(BM_MagazineFrameOnIdleGl)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

// The magazine played for 3,000 frames: what the process holds in memory at frame 100 and at
// the end should be the same, since a steady frame keeps nothing.
void BM_LongRunMemory(benchmark::State& state) {
  constexpr int kEarly = 100, kLate = 3000;
  for (auto _ : state) {
    Magazine magazine;
    if (!magazine.Open(state, false, platform::gles::Redraw::Always)) return;
    double early = 0;
    for (int frame = 60; frame < kLate; ++frame) {
      magazine.Frame();
      if (frame + 1 == kEarly) early = ResidentMegabytes();
    }
    state.counters["MB at 100"] = early;
    state.counters["MB at 3000"] = ResidentMegabytes();
    state.counters["CPU texture MB"] =
        static_cast<double>(magazine.renderer->lastFrame().textureBytesOnCpu) / 1e6;
    state.SetLabel(magazine.renderer->Description());
  }
}
BENCHMARK(BM_LongRunMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Level 1 played in the window, from the first frame to the next level, at the fixed step and
// unpaced, drawn only where it changed.
void BM_LevelOneFrames(benchmark::State& state) {
  constexpr uint64_t kFrames = 1160;  // the next button is pressed at frame 1100
  auto loaded = platform::LoadTouchScript(SCRAPBOOK_SOURCE_DIR "/tests/touches/level1.txt");
  if (!std::holds_alternative<platform::TouchScript>(loaded)) {
    state.SkipWithError(std::get<platform::TouchScriptError>(loaded).message.c_str());
    return;
  }
  const char* log = std::getenv("FRAME_LOG");
  for (auto _ : state) {
    engine::TextureCache textures;
    engine::Engine engine;
    game::GameContent content = LoadContent(textures);
    engine.log().SetSink([](engine::LogLevel, std::string_view) {});
    game::StartMainScene(engine, std::move(content), {.tutorialsDone = true});
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    platform::sdl::WindowPlayOptions options;
    options.window.vsync = false;
    options.fontFile = FontFile();
    options.frames = kFrames;
    options.fixedStep = true;
    options.sound = false;
    std::optional<platform::TouchScriptPlayer> touches;
    options.beforeFrame = [&](engine::Engine& e, uint64_t frame) {
      if (!touches) {
        platform::TouchScript script = std::get<platform::TouchScript>(loaded);
        for (platform::TouchCommand& c : script.commands) {
          c.x *= static_cast<float>(e.screen().width) / engine::Canvas::kReferenceResolution.x;
          c.y *= static_cast<float>(e.screen().height) / engine::Canvas::kReferenceResolution.y;
        }
        touches.emplace(std::move(script));
      }
      touches->Feed(e.touches(), frame);
    };
    FILE* out = log ? std::fopen(log, "w") : nullptr;
    if (out) std::fprintf(out, "frame\tdrawn\tpixels\tprocess_ms\tmain_ms\twall_ms\tdraw_calls\n");
    options.afterFrame = [out](engine::Engine&, const platform::sdl::FrameReport& f) {
      if (!out) return;
      std::fprintf(out, "%llu\t%s\t%lld\t%.3f\t%.3f\t%.3f\t%d\n",
                   static_cast<unsigned long long>(f.frame),
                   !f.drawn  ? "skipped"
                   : f.whole ? "whole"
                             : "part",
                   f.drawnPixels, f.processCpuMs, f.mainCpuMs, f.wallMs, f.drawCalls);
    };
    platform::sdl::WindowPlayer player(options);
    player.PrepareTextures(textures);
    std::string error;
    if (!player.Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    platform::sdl::WindowPlayReport report;
    player.Play(engine, report, error);
    if (out) std::fclose(out);
    const double frames = static_cast<double>(report.frames);
    state.counters["whole"] = static_cast<double>(report.framesWhole);
    state.counters["in part"] = static_cast<double>(report.framesPart);
    state.counters["skipped"] = static_cast<double>(report.framesSkipped);
    state.counters["pixels/frame"] = static_cast<double>(report.drawnPixels) / frames;
    state.counters["process ms"] = report.processCpuMsPerFrame;
    state.counters["main ms"] = report.cpuMsPerFrame;
    state.counters["draw calls"] = report.drawCallsPerFrame;
    state.counters["longest ms"] = report.longestFrameMs;
    state.SetLabel(report.gl);
  }
}
BENCHMARK(BM_LevelOneFrames)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
