// The chunk layout of a PNG file, checked before the decoder sees the file. stb_image trusts
// chunk lengths: it reserves the memory a length asks for before it reads the chunk, and it
// passes a null pointer on for an IDAT chunk with no data. So every chunk must lie inside the
// file, IHDR must come first and IEND must end it; an empty IDAT, which is legal, is dropped.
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
  bool b_emptyData = false;  // an IDAT chunk holds no data

  // Reads the layout of `bytes`, a file that starts with the PNG signature.
  static PngLayout Read(std::span<const uint8_t> bytes);
};

// `bytes` without its empty IDAT chunks, for a file whose layout is sound.
std::vector<uint8_t> WithoutEmptyData(std::span<const uint8_t> bytes);

}  // namespace engine
