// generate_sounds: synthesizes the game's sound effects and writes them to the bundled
// assets as WAV files, one for each clip the game loads (game/core/GameSounds.h). The output
// is deterministic and committed, like the art, so the game never needs this tool to run.
//
//   generate_sounds [ASSETS_DIR]     (default: the source tree's assets folder)

#include <cstdio>
#include <filesystem>

#include "engine/audio/WavDecoder.h"
#include "game/core/GameSounds.h"
#include "tools/generate_sounds/Recipes.h"
#include "tools/generate_sounds/WavWriter.h"

int main(int argc, char** argv) {
  const std::filesystem::path assets = argc > 1 ? argv[1] : SCRAPBOOK_SOURCE_ASSETS;
  std::filesystem::create_directories(assets / "sounds");
  bool ok = true;
  float seconds = 0;
  for (const game::SoundFile& sound : game::kSoundFiles) {
    const std::filesystem::path path = assets / sound.file;
    const tools::Recipe* recipe = tools::FindRecipe(sound.file);
    if (!recipe) {
      std::fprintf(stderr, "generate_sounds: no recipe makes %s\n", sound.file);
      ok = false;
      continue;
    }
    if (!tools::WriteWav(path.string(), recipe->make(), tools::synth::kRate)) {
      std::fprintf(stderr, "generate_sounds: cannot write %s\n", path.string().c_str());
      ok = false;
      continue;
    }
    // What was written must load as the game loads it.
    engine::ClipLoad load = engine::WavDecoder::Load(path);
    if (!load.ok()) {
      std::fprintf(stderr, "%s\n", load.Message().c_str());
      ok = false;
      continue;
    }
    seconds += load.clip->length();
  }
  if (!ok) return 1;
  std::printf("generate_sounds: wrote %zu sounds (%.2f s) to %s\n", std::size(game::kSoundFiles),
              seconds, (assets / "sounds").string().c_str());
  return 0;
}
