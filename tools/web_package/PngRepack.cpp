/*
 * Decodes a PNG with stb_image, filters its rows, deflates them with zlib and wraps the result in
 * a PNG of three chunks. RepackPng looks at the header before it decodes, encodes through
 * EncodePng, then decodes the new file and compares it with the first decode, so that a mistake in
 * the encoding ends in an error and not in a changed picture. EncodePng called on its own with raw
 * pixels makes no such comparison.
 */
#include "tools/web_package/PngRepack.h"

#include <stb_image.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace web_package {

namespace {

using Pixels = std::unique_ptr<stbi_uc, void (*)(void*)>;

Pixels Decode(const std::vector<uint8_t>& png, int& width, int& height, int channels) {
  int found = 0;
  return Pixels(stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                      &found, channels),
                &stbi_image_free);
}

// Returns whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. Ties go
// to a, then b; a PNG decoder breaks them in the same order, so the tests cannot be rearranged.
// With a = 10, b = 20, c = 12, p is 18, the distances are 8, 2 and 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Each row with the filter whose bytes, read as signed, sum smallest: the usual heuristic.
std::vector<uint8_t> FilteredRows(const uint8_t* pixels, int width, int height, int channels) {
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> out;
  out.reserve((stride + 1) * height);
  std::vector<uint8_t> zero(stride, 0), candidate(stride), best(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + stride * y;
    // The format takes the row above the first as zeros.
    const uint8_t* up = y > 0 ? row - stride : zero.data();
    long bestCost = -1;
    uint8_t bestType = 0;
    for (uint8_t type = 0; type <= 4; ++type) {
      long cost = 0;
      for (size_t x = 0; x < stride; ++x) {
        const int a = x >= static_cast<size_t>(channels) ? row[x - channels] : 0;
        const int b = up[x];
        const int c = x >= static_cast<size_t>(channels) ? up[x - channels] : 0;
        const int predicted = type == 0   ? 0
                              : type == 1 ? a
                              : type == 2 ? b
                              : type == 3 ? (a + b) / 2
                                          : Paeth(a, b, c);
        candidate[x] = static_cast<uint8_t>(row[x] - predicted);
        // Distance from zero in either direction: a byte of 250 stands for -6 and costs 6.
        cost += candidate[x] < 128 ? candidate[x] : 256 - candidate[x];
      }
      // On a tie the lower filter type stays. The swap saves a copy, and the next type overwrites
      // all of the old best.
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestType = type;
        best.swap(candidate);
      }
    }
    out.push_back(bestType);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so it starts here.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<uint32_t>(
                  crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool EncodePng(const uint8_t* pixels, int width, int height, int channels,
               std::vector<uint8_t>& out) {
  // Entry 0 is there only so that the count can index the table directly: 3 channels give 2, RGB.
  static constexpr uint8_t kColourTypes[] = {0, 0, 4, 2, 6};  // by channel count
  const std::vector<uint8_t> rows = FilteredRows(pixels, width, height, channels);
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return false;
  // compress2 took the capacity in packedSize and left the written length there.
  packed.resize(packedSize);
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, kColourTypes[channels], 0, 0, 0});
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.assign(std::begin(kSignature), std::end(kSignature));
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return true;
}

bool RepackPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& out, std::string& error) {
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                             &channels)) {
    error = std::string("not a PNG stb_image can read (") + stbi_failure_reason() + ")";
    return false;
  }
  // Refused here because the comparison below would miss the loss: both decodes would already be
  // cut to 8 bits and agree.
  if (stbi_is_16_bit_from_memory(png.data(), static_cast<int>(png.size()))) {
    error = "16 bits per channel: the game reads 8";
    return false;
  }
  Pixels pixels = Decode(png, width, height, channels);
  if (!pixels) {
    error = std::string("cannot be decoded (") + stbi_failure_reason() + ")";
    return false;
  }
  std::vector<uint8_t> repacked;
  if (!EncodePng(pixels.get(), width, height, channels, repacked)) {
    error = "cannot be compressed";
    return false;
  }
  int checkWidth = 0, checkHeight = 0;
  Pixels check = Decode(repacked, checkWidth, checkHeight, channels);
  const size_t size = static_cast<size_t>(width) * height * channels;
  // The dimensions are tested first, since `size` comes from the first decode and memcmp would
  // otherwise read past a smaller second one.
  if (!check || checkWidth != width || checkHeight != height ||
      std::memcmp(check.get(), pixels.get(), size) != 0) {
    error = "re-encoded, it no longer decodes to the same pixels";
    return false;
  }
  out = repacked.size() < png.size() ? std::move(repacked) : png;
  return true;
}

}  // namespace web_package
