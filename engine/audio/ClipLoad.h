// The outcome of loading a sound file: the shared clip, or what is wrong with the file.
// Returned by the WAV decoder; whoever loads the game's sounds prints the refusal.
#pragma once

#include "engine/assets/FileLoad.h"
#include "engine/audio/AudioClip.h"

namespace engine {

struct ClipLoad : FileLoad {
  AudioClipPtr clip;  // null when the file was refused

  bool ok() const { return clip != nullptr; }
};

}  // namespace engine
