#include "engine/assets/PngDecoder.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/engine/assets/PngTestFiles.h"

namespace engine {
namespace {

using testing::EncodePng;
using testing::SolidPng;
using testing::TempFolder;
using testing::WriteBytes;

TEST(PngDecoder, DecodesRgbaWithTheBottomRowFirst) {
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
  EXPECT_NEAR(load.texture->GetPixel(1, 0).a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(load.texture->GetPixel(0, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(load.texture->GetPixel(1, 1), (Color{0, 1, 0, 1}));
}

TEST(PngDecoder, ExpandsGreyAndRgbToOpaqueRgba) {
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
  const char* problem;
};

std::vector<uint8_t> Text() {
  return {'h', 'i', '\n'};
}
std::vector<uint8_t> Empty() {
  return {};
}
std::vector<uint8_t> SignatureOnly() {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
}
std::vector<uint8_t> Truncated() {
  std::vector<uint8_t> png = SolidPng(8, 8);
  png.resize(png.size() / 2);
  return png;
}
std::vector<uint8_t> TooWide() {
  return SolidPng(4097, 1);
}
std::vector<uint8_t> TooTall() {
  return SolidPng(1, 4097);
}

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class PngRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PngRefusal, SaysWhatIsWrongWithTheFile) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  const auto file = folder.path() / "t.png";
  if (c.bytes != nullptr) WriteBytes(file, c.bytes());
  if (c.bytes == nullptr && !c.b_missing) std::filesystem::create_directories(file);
  const TextureLoad load = PngDecoder::Load(file);
  EXPECT_FALSE(load.ok());
  EXPECT_EQ(load.texture, nullptr);
  EXPECT_EQ(load.problem.rfind(c.problem, 0), 0u) << load.problem;
  EXPECT_EQ(load.Message(), file.string() + ": " + load.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngRefusal,
    ::testing::Values(
        RefusalCase{"missing", nullptr, true, "does not exist"},
        RefusalCase{"folder", nullptr, false, "cannot be read (it is a folder)"},
        RefusalCase{"text", Text, false, "is not a PNG file"},
        RefusalCase{"empty", Empty, false, "is not a PNG file"},
        RefusalCase{"signature_only", SignatureOnly, false, "is not a valid PNG ("},
        RefusalCase{"truncated", Truncated, false, "is not a valid PNG ("},
        RefusalCase{"too_wide", TooWide, false, "is 4097 × 1 pixels, larger than 4096 × 4096"},
        RefusalCase{"too_tall", TooTall, false, "is 1 × 4097 pixels, larger than 4096 × 4096"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoder, AcceptsTheLargestAllowedSide) {
  const TextureLoad load = PngDecoder::Decode(SolidPng(4096, 1), "edge.png");
  ASSERT_TRUE(load.ok()) << load.Message();
  EXPECT_EQ(load.texture->width(), 4096);
}

// Broken files from any source must come back as refusals, never as a crash.
TEST(PngDecoder, SurvivesTruncationsAndCorruptedBytes) {
  const std::vector<uint8_t> valid = SolidPng(24, 16);
  size_t refused = 0;
  for (size_t length = 0; length < valid.size(); length += 3) {
    const std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<long>(length));
    const TextureLoad load = PngDecoder::Decode(cut, "cut.png");
    refused += load.ok() ? 0 : 1;
    if (!load.ok()) {
      EXPECT_FALSE(load.problem.empty());
    }
  }
  EXPECT_GT(refused, 0u);
  std::mt19937 random(12345);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = valid;
    for (int flips = 0; flips < 4; ++flips) {
      bytes[8 + random() % (bytes.size() - 8)] = static_cast<uint8_t>(random());
    }
    const TextureLoad load = PngDecoder::Decode(bytes, "noise.png");
    if (load.ok()) {
      EXPECT_LE(load.texture->width(), PngDecoder::kMaxSide);
      EXPECT_EQ(load.texture->pixels().size(),
                static_cast<size_t>(load.texture->width()) * load.texture->height() * 4);
    } else {
      EXPECT_FALSE(load.problem.empty());
    }
  }
}

}  // namespace
}  // namespace engine
