// The outcome of loading a sound file: the shared clip, or what is wrong with the file.
// Returned by the WAV decoder; whoever loads the game's sounds prints the refusal.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct ClipLoad {
  AudioClipPtr clip;    // null when the file was refused
  std::string file;     // the file as it was asked for
  std::string problem;  // what is wrong with it; empty when the clip loaded

  bool ok() const { return clip != nullptr; }
  // "file: what is wrong"
  std::string Message() const { return file + ": " + problem; }
};

}  // namespace engine
