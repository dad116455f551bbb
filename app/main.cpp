// scrapbook: the game's command line. Parses the options, sets up the engine and runs the
// frame loop on the chosen platform.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>

#include "engine/core/Engine.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

constexpr int kUsageError = 2;

struct Options {
  bool headless = false;
  uint64_t frames = 0;
  uint64_t seed = 1;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Scrapbook: cut pictures out of magazines and paste them into a scrapbook."};
  app.add_flag("--headless", options.headless, "Run without a window, at a fixed 60 fps step");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed of the engine's random source (default 1)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "scrapbook: %s\nRun 'scrapbook --help' for the options.\n", e.what());
    return kUsageError;
  }

  if (!options.headless) {
    std::fputs("scrapbook: the window is not built yet; run with --headless\n", stderr);
    return kUsageError;
  }

  engine::Engine engine(engine::Engine::Options{options.seed});
  engine.RegisterScene(0, [](engine::Scene&) {});
  engine.LoadSceneNow(0);
  platform::RunHeadless(engine, options.frames);
  std::printf("scrapbook: ran %llu frames headless (seed %llu)\n",
              static_cast<unsigned long long>(engine.clock().frameCount),
              static_cast<unsigned long long>(options.seed));
  return 0;
}
