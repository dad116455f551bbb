/*
 * Checks that PNG files come out as RGBA textures with the bottom row first, and that broken or
 * oversized ones come back as a refusal with a readable reason. Good pictures come from the shared
 * encoder; the bad ones are made by the small functions below, which cut, patch or assemble PNG
 * bytes by hand. Load starts from a path and Decode from bytes in memory, and both return a
 * TextureLoad holding either a texture or a problem. Where a hand-made file must fail on its size
 * or its data, its CRCs are recomputed, so that the CRC check does not refuse it first.
 */
#include "engine/assets/PngDecoder.h"
#include "engine/assets/PngLayout.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "tests/engine/assets/PngTestFiles.h"

// stb_image_write's deflate (PngTestFiles.cpp compiles it), which its header does not declare.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* packed, int level);

namespace engine {
namespace {

using testing::EncodePng;
using testing::SolidPng;
using testing::TempFolder;
using testing::WriteBytes;

TEST(PngDecoderTest, DecodesRgbaWithTheBottomRowFirst) {
  TempFolder folder;
  // 2 × 2, top row red then green, bottom row blue then half-transparent white.
  const std::vector<uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                       0,   0, 255, 255, 255, 255, 255, 128};
  WriteBytes(folder.path() / "p.png", EncodePng(2, 2, 4, pixels));
  const TextureLoad load = PngDecoder::Load(folder.path() / "p.png");
  ASSERT_TRUE(load.ok()) << load.Message();
  EXPECT_EQ(load.texture->width(), 2);
  EXPECT_EQ(load.texture->height(), 2);
  EXPECT_EQ(load.texture->name(), (folder.path() / "p.png").string());
  EXPECT_EQ(load.texture->GetPixel(0, 0), (Color{0, 0, 1, 1}));  // v = 0: the PNG's last row
  // Alpha 128 becomes 128 / 255, about 0.502, hence a tolerance instead of an exact comparison.
  EXPECT_NEAR(load.texture->GetPixel(1, 0).a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(load.texture->GetPixel(0, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(load.texture->GetPixel(1, 1), (Color{0, 1, 0, 1}));
}

// A grey value is copied to red, green and blue, and a missing alpha becomes 255, so the texture
// holds four bytes a pixel whatever the file had.
TEST(PngDecoderTest, ExpandsGreyAndRgbToOpaqueRgba) {
  const TextureLoad grey = PngDecoder::Decode(EncodePng(1, 1, 1, {77}), "grey.png");
  ASSERT_TRUE(grey.ok()) << grey.Message();
  EXPECT_EQ(grey.texture->pixels(), (std::vector<uint8_t>{77, 77, 77, 255}));
  const TextureLoad rgb = PngDecoder::Decode(EncodePng(1, 1, 3, {1, 2, 3}), "rgb.png");
  ASSERT_TRUE(rgb.ok()) << rgb.Message();
  EXPECT_EQ(rgb.texture->pixels(), (std::vector<uint8_t>{1, 2, 3, 255}));
}

struct RefusalCase {
  const char* name;
  std::vector<uint8_t> (*bytes)();  // null: the file is a folder, or missing when b_missing
  bool b_missing;
  // The start of the expected problem, not the whole of it: entries ending in "(" leave the detail
  // in the brackets open.
  const char* problem;
};

std::vector<uint8_t> Text() {
  return {'h', 'i', '\n'};
}
std::vector<uint8_t> Empty() {
  return {};
}
// The eight signature bytes are complete, so the file counts as a PNG, but the two bytes after
// them are too few for a chunk header.
std::vector<uint8_t> SignatureOnly() {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
}
// Half of the file still holds the signature, so the refusal must be "not a valid PNG" and not
// "not a PNG file".
std::vector<uint8_t> Truncated() {
  std::vector<uint8_t> png = SolidPng(8, 8);
  png.resize(png.size() / 2);
  return png;
}
// One pixel past the limit of 4096. TooTall does the same for the other side, so a check on one
// side alone would be noticed.
std::vector<uint8_t> TooWide() {
  return SolidPng(4097, 1);
}
std::vector<uint8_t> TooTall() {
  return SolidPng(1, 4097);
}
// A 1 × 1 PNG whose header says another size, with the CRC that header needs.
std::vector<uint8_t> Claiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = SolidPng(1, 1);
  for (int i = 0; i < 4; ++i) {
    // The width sits at byte 16, after 8 bytes of signature, 4 of length and 4 of type; the height
    // follows at 20. PNG numbers are big-endian: 100000 is written 00 01 86 a0.
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  // A chunk's CRC covers its type and data but not its length: 4 + 13 bytes from byte 12, stored
  // right after them at byte 29.
  const uint32_t crc = ChunkCrc({png.data() + 12, 17});
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}
std::vector<uint8_t> HugeSize() {
  return Claiming(100000, 100000);
}
std::vector<uint8_t> NoPixels() {
  return Claiming(0, 0);
}
// These sides would turn negative in a signed 32-bit integer, and 2^31 × 2^31 × 4 bytes is 2^64,
// which wraps to 0 in 64 bits. The sides must therefore be checked before they are multiplied.
std::vector<uint8_t> TwoToThe31() {
  return Claiming(1u << 31, 1u << 31);
}
// A PNG made chunk by chunk: IHDR of `width` × `height`, colour type `colourType` at 8 bits,
// then `data` (a zlib stream) in IDAT chunks of at most `chunkBytes`, each with its CRC.
std::vector<uint8_t> Chunked(uint32_t width, uint32_t height, uint8_t colourType, bool interlaced,
                             const std::vector<uint8_t>& data, size_t chunkBytes) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto u32 = [](std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<uint8_t>(value >> shift));
  };
  // Writes length, type, data and CRC in that order. The length counts the data alone, while the
  // CRC also takes in the four type bytes.
  const auto chunk = [&](const char* type, const uint8_t* bytes, size_t size) {
    u32(png, static_cast<uint32_t>(size));
    // An index and not a pointer, because the inserts below may move the vector's storage.
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), bytes, bytes + size);
    u32(png, ChunkCrc({png.data() + start, size + 4}));
  };
  std::vector<uint8_t> header;
  u32(header, width);
  u32(header, height);
  // After the two sizes: bit depth 8, the colour type, compression 0, filter method 0 and the
  // interlace flag, making the 13 bytes of an IHDR.
  header.insert(header.end(), {8, colourType, 0, 0, static_cast<uint8_t>(interlaced)});
  chunk("IHDR", header.data(), header.size());
  // `chunkBytes` must not be 0, or `at` would never advance. The last chunk takes whatever is
  // left, and empty data gives no IDAT at all.
  for (size_t at = 0; at < data.size(); at += chunkBytes)
    chunk("IDAT", data.data() + at, std::min(chunkBytes, data.size() - at));
  chunk("IEND", nullptr, 0);
  return png;
}

// Packs `raw` as a zlib stream, the form IDAT data has. The caller supplies the filter byte in
// front of each row, as nothing is added here.
std::vector<uint8_t> Deflated(const std::vector<uint8_t>& raw) {
  int size = 0;
  unsigned char* packed = stbi_zlib_compress(const_cast<unsigned char*>(raw.data()),
                                             static_cast<int>(raw.size()), &size, 5);
  std::vector<uint8_t> data(packed, packed + size);
  // The packer returns a buffer that the caller must free, so the bytes are copied into the vector
  // first.
  std::free(packed);
  return data;
}

// 64 × 64 RGBA, whose rows take 16,448 bytes, and whose data inflates to 16 MiB.
std::vector<uint8_t> InflateBomb() {
  // A row is one filter byte and 64 × 4 bytes of pixels, 257 in all, and 64 rows make 16,448. The
  // 16 << 20 zero bytes go far past that, so inflating has to stop at the bound the header gives.
  return Chunked(64, 64, 6, false, Deflated(std::vector<uint8_t>(16 << 20)), 1 << 20);
}
// One byte of the picture's data changed, as a damaged disk or download would.
std::vector<uint8_t> Damaged() {
  std::vector<uint8_t> png = SolidPng(8, 8);
  // IDAT starts at byte 33, so its data starts at 41 and byte 45 lies inside it. Flipping a bit
  // guarantees a change, and the stored CRC stays as it was.
  png[45] ^= 0x10;
  return png;
}
// The signature and IHDR, then an IDAT chunk that says 2^31 - 1 bytes: 74 bytes in all.
std::vector<uint8_t> HugeChunk() {
  std::vector<uint8_t> png = SolidPng(1, 1);
  // Keeps the 8 signature bytes and the 25 of the IHDR chunk (4 + 4 + 13 + 4).
  png.resize(33);
  // 2^31 - 1 is the greatest length the PNG format permits, so the number itself is legal and only
  // the size of the file proves it wrong.
  png.insert(png.end(), {0x7f, 0xff, 0xff, 0xff, 'I', 'D', 'A', 'T'});
  png.resize(74);
  return png;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class PngRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PngRefusalTest, SaysWhatIsWrongWithTheFile) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  const auto file = folder.path() / "t.png";
  if (c.bytes != nullptr) WriteBytes(file, c.bytes());
  // Without bytes the path is either made a folder or left absent, as `b_missing` says.
  if (c.bytes == nullptr && !c.b_missing) std::filesystem::create_directories(file);
  const TextureLoad load = PngDecoder::Load(file);
  EXPECT_FALSE(load.ok());
  EXPECT_EQ(load.texture, nullptr);
  // rfind starting at position 0 can only match at the very beginning, so this is a test for a
  // prefix.
  EXPECT_EQ(load.problem.rfind(c.problem, 0), 0u) << load.problem;
  EXPECT_EQ(load.Message(), file.string() + ": " + load.problem);
}

// Each case's name becomes part of its test's name, for which GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PngRefusalTest,
    ::testing::Values(
        RefusalCase{"missing", nullptr, true, "does not exist"},
        RefusalCase{"folder", nullptr, false, "cannot be read (it is a folder)"},
        RefusalCase{"text", Text, false, "is not a PNG file"},
        RefusalCase{"empty", Empty, false, "is not a PNG file"},
        RefusalCase{"signature_only", SignatureOnly, false, "is not a valid PNG ("},
        RefusalCase{"truncated", Truncated, false, "is not a valid PNG ("},
        RefusalCase{"too_wide", TooWide, false, "is 4097 × 1 pixels, larger than 4096 × 4096"},
        RefusalCase{"too_tall", TooTall, false, "is 1 × 4097 pixels, larger than 4096 × 4096"},
        RefusalCase{"huge_size", HugeSize, false,
                    "is 100000 × 100000 pixels, larger than 4096 × 4096"},
        RefusalCase{"no_pixels", NoPixels, false, "is 0 × 0 pixels, an empty picture"},
        RefusalCase{"two_to_the_31", TwoToThe31, false,
                    "is 2147483648 × 2147483648 pixels, larger than 4096 × 4096"},
        RefusalCase{"huge_chunk", HugeChunk, false,
                    "is not a valid PNG (its IDAT chunk at byte 33 says 2147483647 bytes, more "
                    "than the file holds)"},
        RefusalCase{"inflate_bomb", InflateBomb, false,
                    "is not a valid PNG (its image data inflates to more than the 16448 bytes "
                    "its 64 × 64 pixels take)"},
        RefusalCase{"damaged", Damaged, false,
                    "is not a valid PNG (its IDAT chunk at byte 33 fails its CRC check: the file "
                    "is damaged)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PngDecoderTest, DecodesAFileWhoseFirstDataChunkIsEmpty) {
  // Valid PNG: an empty IDAT, then the one that holds the pixel. The decoder must not pass a
  // null pointer on for the empty one (the sanitizer build stops there).
  const std::vector<uint8_t> bytes = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
      0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x35,
      0xaf, 0x06, 0x1e, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63,
      0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00,
      0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const TextureLoad load = PngDecoder::Decode(bytes, "empty-data.png");
  ASSERT_TRUE(load.ok()) << load.Message();
  EXPECT_EQ(load.texture->width(), 1);
  EXPECT_EQ(load.texture->pixels(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(PngDecoderTest, AnInterlacedPictureInManyDataChunksInflatesWithinItsBound) {
  // 7 × 5 grey: Adam7's seven passes, each row a filter byte (none) and its pixels, the grey
  // of a pixel being 10 × x + y.
  static constexpr uint32_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::vector<uint8_t> raw;
  for (const auto& [x0, y0, dx, dy] : kPasses) {
    // Adam7 leaves out a pass without pixels, filter bytes included. At 7 × 5 each pass has some:
    // the second starts at x = 4 and the third at y = 4.
    if (x0 >= 7 || y0 >= 5) continue;
    for (uint32_t y = y0; y < 5; y += dy) {
      raw.push_back(0);
      for (uint32_t x = x0; x < 7; x += dx) raw.push_back(static_cast<uint8_t>(10 * x + y));
    }
  }
  // The passes hold 35 pixels in 11 rows, so 46 bytes, where the plain layout would take 5 × 8 =
  // 40. A bound worked out for the plain layout would refuse this valid picture. Chunks of 7 bytes
  // also split the stream at arbitrary places.
  const TextureLoad load =
      PngDecoder::Decode(Chunked(7, 5, 0, true, Deflated(raw), 7), "adam7.png");
  ASSERT_TRUE(load.ok()) << load.Message();
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)  // rows bottom-up
      EXPECT_EQ(load.texture->pixels()[(static_cast<size_t>(4 - y) * 7 + x) * 4], 10 * x + y);
}

TEST(PngDecoderTest, RefusesANamedPipeWithoutWaitingForAWriter) {
  TempFolder folder;
  const auto pipe = folder.path() / "t.png";
  // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a plain open would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const TextureLoad load = PngDecoder::Load(pipe);
  EXPECT_EQ(load.problem, "is not a regular file");
}

TEST(PngDecoderTest, RefusesAPictureLargerThanTheBudgetLeft) {
  const std::vector<uint8_t> png = SolidPng(8, 4);
  // The budget counts decoded RGBA bytes, 8 × 4 × 4 = 128. Exactly 128 still fits, and the 127
  // below is one byte short.
  EXPECT_TRUE(PngDecoder::Decode(png, "fits.png", 8 * 4 * 4).ok());
  const TextureLoad load = PngDecoder::Decode(png, "over.png", 8 * 4 * 4 - 1);
  EXPECT_TRUE(load.overBudget);
  EXPECT_EQ(load.problem, "is 8 × 4 pixels, more than the texture budget has left");
}

TEST(PngDecoderTest, AcceptsTheLargestAllowedSide) {
  const TextureLoad load = PngDecoder::Decode(SolidPng(4096, 1), "edge.png");
  ASSERT_TRUE(load.ok()) << load.Message();
  EXPECT_EQ(load.texture->width(), 4096);
}

// Broken files from any source must come back as refusals, never as a crash.
TEST(PngDecoderTest, SurvivesTruncationsAndCorruptedBytes) {
  const std::vector<uint8_t> valid = SolidPng(24, 16);
  size_t refused = 0;
  for (size_t length = 0; length < valid.size(); length += 3) {
    const std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<long>(length));
    const TextureLoad load = PngDecoder::Decode(cut, "cut.png");
    // A cut is not required to fail, only to return; what is checked is that a refusal gives its
    // reason.
    refused += load.ok() ? 0 : 1;
    if (!load.ok()) {
      EXPECT_FALSE(load.problem.empty());
    }
  }
  EXPECT_GT(refused, 0u);
  // The fixed seed makes every run try the same broken files, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = valid;
    for (int flips = 0; flips < 4; ++flips) {
      // Starts after the signature, so that the damage reaches the chunk handling. A new byte may
      // equal the old one, so a round may also decode.
      bytes[8 + random() % (bytes.size() - 8)] = static_cast<uint8_t>(random());
    }
    const TextureLoad load = PngDecoder::Decode(bytes, "noise.png");
    if (load.ok()) {
      EXPECT_LE(load.texture->width(), PngDecoder::kMaxSide);
      // If damaged bytes do decode, the pixel buffer must still agree with the size the texture
      // reports.
      EXPECT_EQ(load.texture->pixels().size(),
                static_cast<size_t>(load.texture->width()) * load.texture->height() * 4);
    } else {
      EXPECT_FALSE(load.problem.empty());
    }
  }
}

}  // namespace
}  // namespace engine
