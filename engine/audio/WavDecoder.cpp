/*
 * Turns 16-bit WAV bytes into a mono float clip. Load reads the file within the size limit and
 * hands the bytes to Decode, which checks the header, the format and the data in turn and stops at
 * the first problem. Each chunk is searched for from the start, so their order in the file does
 * not matter.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>
#include <optional>

#include "engine/assets/FileBytes.h"

namespace engine {

namespace {

constexpr uint16_t kPcm = 1;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

ClipLoad Refuse(const std::string& file, std::string problem) {
  return ClipLoad{{file, std::move(problem)}, nullptr};
}

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p) {
  // Widening each byte before its shift keeps a high top byte out of an int's sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Chunk {
  std::span<const uint8_t> body;
};

// The first chunk with `id` after the 12-byte RIFF header; chunks are padded to even sizes.
std::optional<Chunk> FindChunk(std::span<const uint8_t> bytes, const char* id) {
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = U32(&bytes[at + 4]);
    // Compared with the bytes left rather than by adding to `at`, which could wrap where size_t
    // has 32 bits; the loop condition keeps the subtraction from going below zero.
    if (size > bytes.size() - at - 8) return std::nullopt;  // runs past the end of the file
    if (std::memcmp(&bytes[at], id, 4) == 0) return Chunk{bytes.subspan(at + 8, size)};
    // A chunk of 5 bytes at offset 12 takes 8 + 5 + 1 bytes, so the next starts at 26.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::string Stem(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

}  // namespace

ClipLoad WavDecoder::Decode(std::span<const uint8_t> bytes, const std::string& file) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Refuse(file, "is not a WAV file");
  std::optional<Chunk> format = FindChunk(bytes, "fmt ");
  // The last field read below, the bit depth, ends at byte 16.
  if (!format || format->body.size() < 16) return Refuse(file, "has no format chunk");
  const uint8_t* f = format->body.data();
  const uint16_t encoding = U16(f);
  const int channels = U16(f + 2);
  const uint32_t rate = U32(f + 4);
  const int bits = U16(f + 14);
  if (encoding != kPcm || bits != 16)
    return Refuse(file, "is not 16-bit PCM (the only sample format the game plays)");
  if (channels != 1 && channels != 2)
    return Refuse(file, "has " + std::to_string(channels) + " channels; one or two are played");
  if (rate < kMinRate || rate > kMaxRate)
    return Refuse(file, "has " + std::to_string(rate) + " samples a second, outside 8000-192000");
  std::optional<Chunk> data = FindChunk(bytes, "data");
  if (!data) return Refuse(file, "has no data chunk (or one that runs past the end of the file)");

  const size_t frameBytes = 2 * static_cast<size_t>(channels);
  // Division drops an incomplete last frame: 7 bytes of stereo give one frame. An empty data chunk
  // gives a clip without samples.
  const size_t frames = data->body.size() / frameBytes;
  std::vector<float> samples(frames);
  const uint8_t* p = data->body.data();
  for (size_t i = 0; i < frames; ++i, p += frameBytes) {
    float sum = 0;
    // Dividing by 32768 maps -32768 to -1 and 32767 to just below 1. A stereo pair of 16384 and 0
    // sums to 0.5 and is stored as 0.25.
    for (int c = 0; c < channels; ++c) sum += static_cast<int16_t>(U16(p + 2 * c)) / 32768.0f;
    samples[i] = sum / static_cast<float>(channels);
  }
  return ClipLoad{
      {file, {}},
      std::make_shared<const AudioClip>(Stem(file), static_cast<int>(rate), std::move(samples))};
}

ClipLoad WavDecoder::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  FileBytes read = ReadFileBytes(file, kMaxFileBytes);
  if (!read.ok()) return Refuse(name, std::move(read.problem));
  return Decode(read.bytes, name);
}

}  // namespace engine
