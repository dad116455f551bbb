/*
 * Walks the clip table and stores each decoded file through its member pointer, so the loop needs
 * no change when a row is added.
 */
#include "game/core/GameSounds.h"

#include "engine/audio/WavDecoder.h"

namespace game {

SoundsLoad LoadGameSounds(const std::filesystem::path& assets) {
  SoundsLoad load;
  for (const SoundFile& file : kSoundFiles) {
    engine::ClipLoad clip = engine::WavDecoder::Load(assets / file.file);
    if (clip.ok())
      load.sounds.*file.clip = std::move(clip.clip);
    else
      load.problems.push_back(clip.Message());
  }
  return load;
}

}  // namespace game
