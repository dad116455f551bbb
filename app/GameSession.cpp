#include "app/GameSession.h"

#include <cstdio>
#include <future>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "app/LevelsWatch.h"
#include "engine/assets/FileBytes.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/OutputFile.h"
#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStateReport.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelFolderCheck.h"
#include "game/core/LevelLoader.h"
#include "game/core/SaveManager.h"
#include "game/scene/ColourPickScene.h"
#include "game/scene/ColourPickStateReport.h"
#include "game/scene/MainSceneStart.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/headless/ReplayPlayer.h"
#include "platform/headless/ReplayRecorder.h"
#include "platform/headless/TouchScriptPlayer.h"
#include "platform/sdl/WindowPlayer.h"

namespace game_session {

namespace {

// How the session starts its scene on the new engine, once the scene's content has loaded.
using SceneStart = std::function<void(engine::Engine&)>;

std::optional<std::filesystem::path> AssetsFolder(const std::string& folder) {
  std::filesystem::path assets =
      folder.empty() ? game::BundledAssetsFolder() : std::filesystem::path(folder);
  if (std::optional<std::string> problem = game::AssetsFolderProblem(assets)) {
    std::fprintf(stderr, "scrapbook: %s: %s\n", assets.string().c_str(), problem->c_str());
    return std::nullopt;
  }
  return assets;
}

// The levels in play order, or nothing after printing every problem (`failed` says how it
// failed: bad levels, or a --level they do not have).
std::optional<SceneStart> LoadMainScene(const std::filesystem::path& assets,
                                        const PlayOptions& options, engine::TextureCache& textures,
                                        int& failed) {
  game::LevelLoader loader(assets, textures);
  game::LevelCatalog catalog = loader.LoadCatalog();
  for (const game::LevelProblem& problem : catalog.problems)
    std::fprintf(stderr, "%s\n", problem.Line().c_str());
  if (!catalog.ok() || catalog.levels.empty()) return std::nullopt;
  if (options.level > catalog.levels.size()) {
    std::fprintf(stderr, "scrapbook: --level %llu: %s has %zu levels\n",
                 static_cast<unsigned long long>(options.level), assets.string().c_str(),
                 catalog.levels.size());
    failed = kBadInput;
    return std::nullopt;
  }
  // A start past the first level is an author's: the tutorial guides only a new player's first.
  const game::MainSceneStart start{.tutorialsDone = options.skipTutorial || options.level > 1,
                                   .level = static_cast<int>(options.level) - 1};
  // The sounds are the game's own, whatever levels it plays; one that is missing is not heard.
  game::SoundsLoad sounds = game::LoadGameSounds(game::BundledAssetsFolder());
  for (const std::string& problem : sounds.problems)
    std::fprintf(stderr, "warning: %s (played without it)\n", problem.c_str());
  return [content = game::MakeGameContent(std::move(catalog), std::move(sounds.sounds)),
          start](engine::Engine& engine) mutable {
    game::StartMainScene(engine, std::move(content), start);
  };
}

std::optional<SceneStart> LoadColourPick(const std::filesystem::path& assets,
                                         engine::TextureCache& textures) {
  game::ColourPickLoad load = game::LoadColourPickContent(assets, textures);
  for (const std::string& problem : load.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!load.content) return std::nullopt;
  return [content = std::move(*load.content)](engine::Engine& engine) mutable {
    game::StartColourPickScene(engine, std::move(content));
  };
}

std::optional<SceneStart> LoadScene(const PlayOptions& options, engine::TextureCache& textures,
                                    int& failed) {
  std::optional<std::filesystem::path> assets = AssetsFolder(options.assetsFolder);
  if (!assets) return std::nullopt;
  if (options.scene == kColourPickScene) return LoadColourPick(*assets, textures);
  return LoadMainScene(*assets, options, textures, failed);
}

std::optional<platform::TouchScript> LoadScript(const std::string& path) {
  if (path.empty()) return platform::TouchScript{};
  auto loaded = platform::LoadTouchScript(path);
  if (auto* error = std::get_if<platform::TouchScriptError>(&loaded)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return std::nullopt;
  }
  return std::get<platform::TouchScript>(std::move(loaded));
}

bool WriteState(const PlayOptions& options) {
  const std::string problem = engine::WriteWholeFile(
      options.stateOut,
      options.scene == kColourPickScene ? game::ColourPickStateJson() : game::GameStateJson());
  if (!problem.empty())
    std::fprintf(stderr, "%s: the state file cannot be written (%s)\n", options.stateOut.c_str(),
                 problem.c_str());
  return problem.empty();
}

// A fingerprint of what the scene loaded from the assets folder: every file of its levels/
// folder and every texture, by path and bytes (64-bit FNV-1a, as 16 hex digits). A replay
// keeps it, so one played on other files is refused instead of going its own way.
std::string ContentFingerprint(const std::string& folder, const engine::TextureCache& textures) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path root =
      fs::weakly_canonical(folder.empty() ? game::BundledAssetsFolder() : fs::path(folder), error);
  std::set<fs::path> files;
  for (fs::recursive_directory_iterator it(root / "levels", error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file(error)) files.insert(fs::weakly_canonical(it->path(), error));
  textures.ForEachFile([&files](const fs::path& file) { files.insert(file); });
  uint64_t hash = 0xcbf29ce484222325u;
  const auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  };
  for (const fs::path& file : files) {
    mix(file.lexically_relative(root).string());
    const engine::FileBytes read = engine::ReadFileBytes(file, uintmax_t{1} << 30);
    mix(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    mix(std::string_view("\0", 1));
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// What a way of playing does at each step of a session, each an exit status where it has one;
// a hook left empty is skipped (but for `play`, which every way of playing has).
struct SessionHooks {
  // While the content loads on another thread: the window opens meanwhile.
  std::function<int()> whileLoading{};
  // On the loading thread, once the content is loaded, with its textures.
  std::function<void(const engine::TextureCache&)> loaded{};
  // On the new engine just before the scene starts (the saves are in, the volume stored),
  // with the content's fingerprint (empty unless the session records or replays).
  std::function<int(engine::Engine&, const std::string& content)> beforeScene{};
  // The scene played, fed by the touch script.
  std::function<int(engine::Engine&, platform::TouchScript&)> play{};
};

// Loads the touch script and the scene's content, starts the scene on a fresh engine (`prepare`
// sets up its saves first), plays it through the hooks and writes the state file.
int RunSession(const PlayOptions& options, const Prepare& prepare, const SessionHooks& hooks) {
  std::optional<platform::TouchScript> script = LoadScript(options.touchScript);
  if (!script) return kBadInput;
  engine::TextureCache textures;
  std::optional<SceneStart> start;
  int failed = kBadLevels;
  if (hooks.whileLoading) {
    auto loading = std::async(std::launch::async, [&options, &textures, &hooks, &failed] {
      std::optional<SceneStart> scene = LoadScene(options, textures, failed);
      if (scene && hooks.loaded) hooks.loaded(textures);
      return scene;
    });
    int opened = hooks.whileLoading();
    start = loading.get();
    if (opened != kOk) return opened;
  } else {
    start = LoadScene(options, textures, failed);
  }
  if (!start) return failed;
  // Only a replay checks it and only a recording keeps it: reading every file again held the
  // first frame of every launch 1.5 ms.
  const bool replayed = !options.content.empty();
  const std::string content = replayed || !options.record.empty()
                                  ? ContentFingerprint(options.assetsFolder, textures)
                                  : std::string();
  if (replayed && content != options.content) {
    std::fprintf(
        stderr,
        "%s: recorded with other level files or textures than %s holds now (content %s, "
        "these are %s)\n",
        options.replay.c_str(),
        options.assetsFolder.empty() ? "the bundled assets folder" : options.assetsFolder.c_str(),
        options.content.c_str(), content.c_str());
    return kBadInput;
  }

  engine::Engine engine(engine::Engine::Options{options.seed.value_or(1)});
  if (int prepared = prepare ? prepare(engine) : kOk; prepared != kOk) return prepared;
  if (options.volume) game::SaveManager::SaveSoundVolume(static_cast<float>(*options.volume) / 100);
  // The state file lists the sounds started; without one nothing is kept.
  engine.audio().RecordStarts(!options.stateOut.empty());
  if (hooks.beforeScene)
    if (int ready = hooks.beforeScene(engine, content); ready != kOk) return ready;
  (*start)(engine);

  int status = hooks.play(engine, *script);
  if (status == kOk && !options.stateOut.empty() && !WriteState(options)) status = kBadInput;
  // A run that ends well has its progress on the disk; the store said what it could not save.
  if (!engine.Close() && status == kOk) status = kUnsaved;
  return status;
}

// A script's points are pixels of the 1080 x 1920 reference screen; the window's screen may
// be any size, so they are moved to the same place on it.
platform::TouchScript ScaledTo(platform::TouchScript script, const engine::ScreenSize& screen) {
  const float sx = static_cast<float>(screen.width) / engine::Canvas::kReferenceResolution.x;
  const float sy = static_cast<float>(screen.height) / engine::Canvas::kReferenceResolution.y;
  for (platform::TouchCommand& command : script.commands) {
    command.x *= sx;
    command.y *= sy;
  }
  return script;
}

// The start of a window session as a replay holds it; the assets folder absolute, so the
// replay finds it from any folder.
platform::ReplayStart RecordedStart(engine::Engine& engine, const PlayOptions& options,
                                    const std::string& content) {
  platform::ReplayStart start;
  start.content = content;
  start.seed = options.seed.value_or(1);
  std::error_code error;
  if (!options.assetsFolder.empty())
    start.assets = std::filesystem::absolute(options.assetsFolder, error).lexically_normal();
  start.tutorialsDone = options.skipTutorial;
  start.scene = options.scene;
  start.wallTimeMs = engine.clock().wallTimeMs.value_or(0);
  start.outboxAfter = engine.store().outbox().lastSequence();
  start.prefs = engine.store().prefs().Snapshot();
  return start;
}

// Plays the replay named by --replay as its window session was played.
int PlayReplay(const PlayOptions& options, const Prepare& prepare) {
  auto loaded = platform::LoadReplay(options.replay);
  if (auto* error = std::get_if<platform::ReplayError>(&loaded)) {
    std::fprintf(stderr, "%s\n", error->message.c_str());
    return kBadInput;
  }
  const platform::Replay replay = std::get<platform::Replay>(std::move(loaded));
  PlayOptions replayed = options;
  replayed.seed = replay.start.seed;
  replayed.assetsFolder = replay.start.assets;
  replayed.skipTutorial = replay.start.tutorialsDone;
  replayed.scene = replay.start.scene.empty() ? kMainScene : replay.start.scene;
  replayed.content = replay.start.content;
  if (replayed.scene != kMainScene && replayed.scene != kColourPickScene) {
    std::fprintf(stderr, "%s: scene '%s' is not one this game plays\n", options.replay.c_str(),
                 replayed.scene.c_str());
    return kBadInput;
  }
  uint64_t played = 0;
  int status =
      RunSession(replayed, prepare,
                 {.beforeScene =
                      [&replay](engine::Engine& engine, const std::string&) {
                        // The saves the session started from, in memory: a replay never touches the
                        // player's.
                        engine.store().Open(std::make_unique<engine::MemoryStoreBackend>(),
                                            {replay.start.prefs, replay.start.outboxAfter});
                        engine.clock().wallTimeMs = replay.start.wallTimeMs;
                        return kOk;
                      },
                  .play =
                      [&](engine::Engine& engine, platform::TouchScript&) {
                        played = platform::ReplayPlayer(replay).Play(engine, options.frames);
                        return kOk;
                      }});
  if (status == kOk)
    std::printf("scrapbook: replayed %llu frames of %s (seed %llu)\n",
                static_cast<unsigned long long>(played), options.replay.c_str(),
                static_cast<unsigned long long>(replay.start.seed));
  return status;
}

// One line a frame as it is shown, then the run's totals.
void PrintFrame(const platform::sdl::FrameReport& frame) {
  if (!frame.drawn) {
    std::printf("scrapbook: frame %llu skipped, %.3f ms CPU (%.3f ms main thread), %.3f ms wall\n",
                static_cast<unsigned long long>(frame.frame), frame.processCpuMs, frame.mainCpuMs,
                frame.wallMs);
    return;
  }
  std::printf(
      "scrapbook: frame %llu drawn %s, %lld pixels, %.3f ms CPU (%.3f ms main thread), "
      "%.3f ms wall, %d draw calls\n",
      static_cast<unsigned long long>(frame.frame), frame.whole ? "whole" : "in part",
      frame.drawnPixels, frame.processCpuMs, frame.mainCpuMs, frame.wallMs, frame.drawCalls);
}

void PrintStats(const platform::sdl::WindowPlayReport& report) {
  const auto count = [](uint64_t n) { return static_cast<unsigned long long>(n); };
  std::printf("scrapbook: first frame shown %.1f ms after launch\n", report.startupMs);
  std::printf(
      "scrapbook: %llu frames: %llu drawn whole, %llu in part, %llu skipped; "
      "%lld pixels drawn\n",
      count(report.frames), count(report.framesWhole), count(report.framesPart),
      count(report.framesSkipped), report.drawnPixels);
  std::printf(
      "scrapbook: %.3f ms CPU per frame, %.3f ms on the main thread (stepping, drawing "
      "and showing, after the first)\n",
      report.processCpuMsPerFrame, report.cpuMsPerFrame);
  std::printf("scrapbook: %.1f draw calls per frame\n", report.drawCallsPerFrame);
  std::printf("scrapbook: longest frame %.3f ms wall, %llu frames over 16.7 ms (after the first)\n",
              report.longestFrameMs, count(report.framesOverBudget));
  std::printf("scrapbook: GL %s, %s\n", report.gl.c_str(),
              report.keepsBackBuffer ? "frames drawn where they changed"
                                     : "frames that changed drawn whole");
}

// Headless time starts at the epoch; see HeadlessPlayer.
int StartHeadlessClock(engine::Engine& engine, const std::string&) {
  engine.clock().wallTimeMs = 0;
  return kOk;
}

}  // namespace

int PlayHeadless(const PlayOptions& options, const Prepare& prepare) {
  if (!options.replay.empty()) return PlayReplay(options, prepare);
  return RunSession(options, prepare,
                    {.beforeScene = StartHeadlessClock,
                     .play = [&options](engine::Engine& engine, platform::TouchScript& script) {
                       platform::HeadlessPlayer({options.frames, std::move(script)}).Play(engine);
                       return kOk;
                     }});
}

int PlayAutoplay(const PlayOptions& options, const AutoplayOptions& autoplay,
                 const Prepare& prepare) {
  return RunSession(options, prepare,
                    {.beforeScene = StartHeadlessClock,
                     .play = [&autoplay](engine::Engine& engine, platform::TouchScript&) {
                       return autoplay::PlayLevels(engine, autoplay);
                     }});
}

int PlayWindowed(const PlayOptions& launched, const Prepare& prepare) {
  // Each launch tilts its pages its own way; the seed is recorded, so any session replays.
  PlayOptions options = launched;
  if (!options.seed) options.seed = static_cast<uint64_t>(engine::SystemWallTimeMs());
  platform::ReplayRecorder recorder;
  platform::sdl::WindowPlayOptions window;
  window.fontFile = (game::BundledAssetsFolder() / "fonts" / "DejaVuSans-Bold.ttf").string();
  window.frames = options.frames;
  window.screenshot = options.screenshot;
  window.launched = options.launched;
  window.sound = !options.mute;
  window.redrawAll = options.redrawAll;
  window.paced = options.paced;
  if (options.stats)
    window.afterFrame = [](engine::Engine&, const platform::sdl::FrameReport& frame) {
      PrintFrame(frame);
    };
  // A script or a screenshot names frames: they run at the fixed step, as headless.
  window.fixedStep = !options.touchScript.empty() || !options.screenshot.empty();
  platform::TouchScript* script = nullptr;  // once loaded
  std::optional<platform::TouchScriptPlayer> touches;
  // --watch: the assets folder's edits reload the scene, at the level being played.
  std::optional<LevelsWatch> watch;
  if (options.watch)
    watch.emplace(options.assetsFolder.empty() ? game::BundledAssetsFolder()
                                               : std::filesystem::path(options.assetsFolder),
                  options.skipTutorial,
                  [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  window.beforeFrame = [&script, &touches, &watch](engine::Engine& engine, uint64_t frame) {
    if (watch) watch->Frame(engine, frame);
    if (!touches && script) touches.emplace(ScaledTo(std::move(*script), engine.screen()));
    if (touches) touches->Feed(engine.touches(), frame);
  };
  if (!options.record.empty())
    window.beforeStep = [&recorder](engine::Engine& engine, float step) {
      recorder.RecordFrame(engine, step);
    };
  window.noSound = [](const std::string& problem) {
    std::fprintf(stderr, "scrapbook: no sound: %s\n", problem.c_str());
  };
  platform::sdl::WindowPlayer player(std::move(window));
  auto open = [&player] {
    std::string error;
    if (player.Open(error)) return kOk;
    std::fprintf(stderr, "scrapbook: %s\n", error.c_str());
    return kNoWindow;
  };
  auto start = [&options, &recorder](engine::Engine& engine, const std::string& content) {
    engine.clock().wallTimeMs = engine::SystemWallTimeMs();
    std::string error;
    if (options.record.empty() ||
        recorder.Open(options.record, RecordedStart(engine, options, content), error))
      return kOk;
    std::fprintf(stderr, "scrapbook: %s\n", error.c_str());
    return kBadInput;
  };
  // The textures' GPU images are made on the loading thread, while the window opens.
  auto loaded = [&player](const engine::TextureCache& textures) {
    player.PrepareTextures(textures);
  };
  auto play = [&](engine::Engine& engine, platform::TouchScript& touchScript) {
    script = &touchScript;
    platform::sdl::WindowPlayReport report;
    std::string error;
    const bool played = player.Play(engine, report, error);
    if (played && !recorder.Close(error)) {
      std::fprintf(stderr, "scrapbook: %s\n", error.c_str());
      return kBadInput;
    }
    if (!played) {  // the screenshot could not be written
      std::fprintf(stderr, "scrapbook: %s\n", error.c_str());
      return kBadInput;
    }
    if (options.stats) PrintStats(report);
    return kOk;
  };
  return RunSession(options, prepare,
                    {.whileLoading = open, .loaded = loaded, .beforeScene = start, .play = play});
}

}  // namespace game_session
