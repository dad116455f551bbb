// The chunk layout of a PNG file, checked before the decoder sees the file. stb_image trusts
// chunk lengths: it reserves the memory a length asks for before it reads the chunk, and it
// passes a null pointer on for an IDAT chunk with no data. So every chunk must lie inside the
// file and pass its CRC check, IHDR must come first and IEND must end it. The header gives
// the exact size the image data inflates to, which bounds the inflating (see PngDecoder).
// Used by PngDecoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PngLayout {
  std::string problem;  // what is wrong with the layout; empty when it is sound
  uint32_t width = 0;   // from IHDR, as the file says
  uint32_t height = 0;
  bool interlaced = false;
  uint64_t inflatedBytes = 0;  // what the rows of its header take: filter bytes and pixels
  bool oneDataChunk = false;   // its image data is in one IDAT chunk, and no IDAT is empty

  // Reads the layout of `bytes`, a file that starts with the PNG signature.
  static PngLayout Read(std::span<const uint8_t> bytes);
};

// The CRC a chunk carries after its data: of its type and its data.
uint32_t ChunkCrc(std::span<const uint8_t> typeAndData);

// `bytes`, a file whose layout is sound, with all its image data in one IDAT chunk where the
// first was.
std::vector<uint8_t> WithOneDataChunk(std::span<const uint8_t> bytes);

}  // namespace engine
