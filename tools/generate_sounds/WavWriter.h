// Writes a mono effect as a WAV file of 16-bit PCM samples, the format the game's decoder
// reads (engine/audio/WavDecoder.h).
#pragma once

#include <string>

#include "tools/generate_sounds/Synth.h"

namespace tools {

bool WriteWav(const std::string& path, const synth::Samples& samples, int sampleRate);

}  // namespace tools
