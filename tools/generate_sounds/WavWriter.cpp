/*
 * Builds the complete file in memory, a 44-byte header and then the samples, and writes it in one
 * go. The sizes in the header come from the sample count, so nothing has to be patched afterwards.
 */
#include "tools/generate_sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace tools {

namespace {

// Low byte first, as WAV requires: 0x1234 becomes 34 12.
void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const synth::Samples& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);  // the size of the format chunk
  Put16(out, 1);   // PCM
  Put16(out, 1);   // one channel
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes a second
  Put16(out, 2);                                      // bytes a frame
  Put16(out, 16);                                     // bits a sample
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the rounded value within -32767 to 32767, so the narrowing below cannot
    // wrap. For example, 0.5 becomes 16384.
    const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace tools
