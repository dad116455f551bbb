/*
 * Walks a PNG's chunks in file order, checking that each lies inside the file before a callback
 * sees it. Read uses the walk to check order and CRCs and to collect the header's facts;
 * WithOneDataChunk walks twice, first to gather the image data, then to copy the file around it.
 * The second function drops the walk's result, so it relies on bytes that Read has already
 * accepted. Both need at least the 8 signature bytes, which neither checks.
 */
#include "engine/assets/PngLayout.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kSignatureBytes = 8;
// From a chunk's start, the type is at byte 4, the data at 8 and the CRC at 8 + length.
constexpr size_t kChunkFrame = 12;                // length, type, and the CRC after the data
constexpr uint32_t kMaxChunkLength = 0x7fffffff;  // the largest a PNG chunk may declare

uint32_t ReadU32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

bool IsType(const uint8_t* at, const char* type) {
  return std::memcmp(at + 4, type, 4) == 0;
}

// Bytes that are not letters become '?', so a damaged type cannot put control characters into a
// message.
std::string TypeName(const uint8_t* at) {
  std::string name;
  for (int i = 4; i < 8; ++i) {
    const char c = static_cast<char>(at[i]);
    name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
  }
  return name;
}

// The CRC-32 of PNG chunks (and zlib), four bytes a step.
class Crc32 {
 public:
  Crc32() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table_[0][n] = c;
    }
    // Entry n of table t is the CRC step of byte n followed by t zero bytes, built from the table
    // before it.
    for (uint32_t n = 0; n < 256; ++n)
      for (size_t t = 1; t < 4; ++t)
        table_[t][n] = (table_[t - 1][n] >> 8) ^ table_[0][table_[t - 1][n] & 0xFF];
  }

  // The inversions on entry and exit cancel between calls, so a result can be passed back in to
  // continue; 0 starts a new CRC.
  uint32_t Update(uint32_t crc, const uint8_t* data, size_t size) const {
    crc = ~crc;
    for (; size >= 4; data += 4, size -= 4) {
      crc ^= uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
             uint32_t{data[3]} << 24;
      // The first of the four bytes sits lowest and has three more after it, hence table 3; the
      // last uses table 0.
      crc = table_[3][crc & 0xFF] ^ table_[2][(crc >> 8) & 0xFF] ^ table_[1][(crc >> 16) & 0xFF] ^
            table_[0][crc >> 24];
    }
    for (; size > 0; ++data, --size) crc = table_[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    return ~crc;
  }

 private:
  std::array<std::array<uint32_t, 256>, 4> table_{};
};

const Crc32& Crc() {
  static const Crc32 crc;
  return crc;
}

// The bytes the rows of a pass of `width` × `height` pixels inflate to: a filter byte per row.
uint64_t RowBytes(uint64_t width, uint64_t height, uint64_t bitsPerPixel) {
  // A pass without pixels has no filter bytes either. Bits round up to whole bytes per row: 10
  // pixels of 1 bit take 2 bytes, 3 with the filter.
  return width == 0 || height == 0 ? 0 : height * (1 + (width * bitsPerPixel + 7) / 8);
}

// From IHDR's width, height, bit depth, colour type and interlace method: Adam7 stores seven
// passes of smaller pictures, each row with its filter byte.
uint64_t InflatedBytes(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                       bool interlaced) {
  // Indexed by colour type; a type with 0 channels counts filter bytes only.
  static constexpr uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const uint64_t bits = uint64_t{depth} * (colourType < 7 ? kChannels[colourType] : 0);
  if (!interlaced) return RowBytes(width, height, bits);
  static constexpr uint32_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t bytes = 0;
  // Each pass starts at (x0, y0) and steps by (dx, dy); counts round up. An 8 × 8 picture at 8
  // bits a pixel takes 2 + 2 + 3 + 6 + 10 + 20 + 36 = 79 bytes, against 72 without interlace.
  for (const auto& [x0, y0, dx, dy] : kPasses) {
    const uint64_t w = width > x0 ? (width - x0 + dx - 1) / dx : 0;
    const uint64_t h = height > y0 ? (height - y0 + dy - 1) / dy : 0;
    bytes += RowBytes(w, h, bits);
  }
  return bytes;
}

// Calls `chunk(at, length)` for each chunk up to IEND; returns the first problem found.
template <class Chunk>
std::string WalkChunks(std::span<const uint8_t> bytes, Chunk chunk) {
  for (size_t at = kSignatureBytes;;) {
    if (bytes.size() - at < kChunkFrame) return "it ends inside a chunk, or has no IEND chunk";
    const uint8_t* header = bytes.data() + at;
    const uint32_t length = ReadU32(header);
    // Subtracting from what is left, already known to be at least 12, cannot wrap.
    if (length > kMaxChunkLength || length > bytes.size() - at - kChunkFrame) {
      return "its " + TypeName(header) + " chunk at byte " + std::to_string(at) + " says " +
             std::to_string(length) + " bytes, more than the file holds";
    }
    if (std::string problem = chunk(header, length, at); !problem.empty()) return problem;
    // Bytes after IEND are never looked at, so WithOneDataChunk leaves them out.
    if (IsType(header, "IEND")) return {};
    at += kChunkFrame + length;
  }
}

}  // namespace

uint32_t ChunkCrc(std::span<const uint8_t> typeAndData) {
  return Crc().Update(0, typeAndData.data(), typeAndData.size());
}

PngLayout PngLayout::Read(std::span<const uint8_t> bytes) {
  PngLayout layout;
  size_t idatChunks = 0;
  bool emptyChunk = false;
  layout.problem = WalkChunks(bytes, [&](const uint8_t* chunk, uint32_t length, size_t at) {
    const bool first = at == kSignatureBytes;
    // The inequality refuses both another chunk in first place and a second IHDR later. The length
    // of 13 makes the fixed offsets up to chunk[20] below valid.
    if (first != IsType(chunk, "IHDR") || (first && length != 13))
      return std::string("it does not begin with its IHDR chunk");
    if (ChunkCrc({chunk + 4, 4 + size_t{length}}) != ReadU32(chunk + 8 + length)) {
      return "its " + TypeName(chunk) + " chunk at byte " + std::to_string(at) +
             " fails its CRC check: the file is damaged";
    }
    if (first) {
      layout.width = ReadU32(chunk + 8);
      layout.height = ReadU32(chunk + 12);
      layout.interlaced = chunk[20] != 0;
      layout.inflatedBytes =
          InflatedBytes(layout.width, layout.height, chunk[16], chunk[17], layout.interlaced);
    }
    if (IsType(chunk, "IDAT")) {
      ++idatChunks;
      if (length == 0) emptyChunk = true;
    }
    return std::string();
  });
  layout.oneDataChunk = idatChunks == 1 && !emptyChunk;
  return layout;
}

std::vector<uint8_t> WithOneDataChunk(std::span<const uint8_t> bytes) {
  // Starting with the type lets the CRC run over one buffer; the length written later leaves these
  // 4 bytes out.
  std::vector<uint8_t> data = {'I', 'D', 'A', 'T'};
  WalkChunks(bytes, [&](const uint8_t* chunk, uint32_t length, size_t) {
    if (IsType(chunk, "IDAT")) data.insert(data.end(), chunk + 8, chunk + 8 + length);
    return std::string();
  });
  std::vector<uint8_t> kept(bytes.begin(), bytes.begin() + kSignatureBytes);
  kept.reserve(bytes.size() + kChunkFrame);
  bool dataKept = false;
  // A separate walk, because the total length must be written before the data: chunks of 100 and
  // 50 bytes become one of 150.
  WalkChunks(bytes, [&](const uint8_t* chunk, uint32_t length, size_t) {
    if (!IsType(chunk, "IDAT")) {
      kept.insert(kept.end(), chunk, chunk + kChunkFrame + length);
    } else if (!dataKept) {
      dataKept = true;
      AppendU32(kept, static_cast<uint32_t>(data.size() - 4));
      kept.insert(kept.end(), data.begin(), data.end());
      AppendU32(kept, ChunkCrc(data));
    }
    return std::string();
  });
  return kept;
}

}  // namespace engine
