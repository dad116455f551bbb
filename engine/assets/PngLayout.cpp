/*
 * Walks the chunks of a PNG held in memory, checking that each fits, without decoding pixels or
 * verifying checksums. One walker serves both uses: reading the picture's size and noting empty
 * IDAT chunks, and copying the file without those chunks. The input must hold at least the 8
 * signature bytes, whose content is not checked here.
 */
#include "engine/assets/PngLayout.h"

#include <cstring>

namespace engine {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFrame = 12;                // length, type, and the CRC after the data
constexpr uint32_t kMaxChunkLength = 0x7fffffff;  // the largest a PNG chunk may declare

// PNG numbers have their high byte first: 00 00 01 00 is 256.
uint32_t ReadU32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

bool IsType(const uint8_t* at, const char* type) {
  // The type follows the 4-byte length.
  return std::memcmp(at + 4, type, 4) == 0;
}

std::string TypeName(const uint8_t* at) {
  std::string name;
  for (int i = 4; i < 8; ++i) {
    const char c = static_cast<char>(at[i]);
    name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
  }
  return name;
}

// Calls `chunk(at, length)` for each chunk up to IEND; returns the first problem found.
template <class Chunk>
std::string WalkChunks(std::span<const uint8_t> bytes, Chunk chunk) {
  for (size_t at = kSignatureBytes;;) {
    // The position never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - at < kChunkFrame) return "it ends inside a chunk, or has no IEND chunk";
    const uint8_t* header = bytes.data() + at;
    const uint32_t length = ReadU32(header);
    // Compares with the room left instead of adding to the position, which could overflow. With 40
    // bytes and a chunk at 8, at most 40 - 8 - 12 = 20 data bytes fit.
    if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrame) {
      return "its " + TypeName(header) + " chunk at byte " + std::to_string(at) + " says " +
             std::to_string(length) + " bytes, more than the file holds";
    }
    if (std::string problem = chunk(header, length, at == kSignatureBytes); !problem.empty())
      return problem;
    // Tested after the callback, so IEND is seen and copied too; bytes after it are ignored.
    if (IsType(header, "IEND")) return {};
    at += kChunkFrame + length;
  }
}

}  // namespace

PngLayout PngLayout::Read(std::span<const uint8_t> bytes) {
  PngLayout layout;
  layout.problem = WalkChunks(bytes, [&](const uint8_t* chunk, uint32_t length, bool first) {
    // The inequality refuses both a first chunk that is not IHDR and an IHDR further on. The
    // length of 13 ensures that the width and height read below lie inside the chunk.
    if (first != IsType(chunk, "IHDR") || (first && length != 13))
      return std::string("it does not begin with its IHDR chunk");
    if (first) {
      layout.width = ReadU32(chunk + 8);
      layout.height = ReadU32(chunk + 12);
    }
    if (IsType(chunk, "IDAT") && length == 0) layout.b_emptyData = true;
    return std::string();
  });
  return layout;
}

// Meant for bytes that Read accepted: the walker's result is dropped here, and a problem would end
// the copy early.
std::vector<uint8_t> WithoutEmptyData(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> kept(bytes.begin(), bytes.begin() + kSignatureBytes);
  kept.reserve(bytes.size());
  WalkChunks(bytes, [&](const uint8_t* chunk, uint32_t length, bool) {
    // Copies the chunk with its length, type and CRC unchanged, so no checksum has to be computed
    // again.
    if (!IsType(chunk, "IDAT") || length > 0)
      kept.insert(kept.end(), chunk, chunk + kChunkFrame + length);
    return std::string();
  });
  return kept;
}

}  // namespace engine
