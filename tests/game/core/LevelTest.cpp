/*
 * Pins the numbering and names of the picture catalogue, the default scale worked out from a
 * texture's size, and the choice between that default and a sticker's own scale. The last test
 * takes its expected value from DefaultStickerScale, so it relies on the exact figures checked
 * before it.
 */
#include "game/core/Level.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace game {
namespace {

engine::TexturePtr TextureOf(int width, int height) {
  // Four bytes a pixel; the cast comes first so that the product is taken in size_t and not in
  // int.
  return std::make_shared<const engine::Texture2D>(
      width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0));
}

TEST(StickerRefTest, IsA32BitCatalogueOf21Pictures) {
  static_assert(std::is_same_v<std::underlying_type_t<StickerRef>, int32_t>);
  // Values at both ends and in the middle are pinned, so an entry inserted or moved before one of
  // them shows up here.
  EXPECT_EQ(static_cast<int>(StickerRef::AIRPLANE), 0);
  EXPECT_EQ(static_cast<int>(StickerRef::CROWN), 8);
  EXPECT_EQ(static_cast<int>(StickerRef::FUN), 9);
  EXPECT_EQ(static_cast<int>(StickerRef::YUMMY), 20);
  EXPECT_EQ(StickerRefName(0), "AIRPLANE");
  EXPECT_EQ(StickerRefName(static_cast<int>(StickerRef::BALLOON_PINK)), "BALLOON_PINK");
  EXPECT_EQ(StickerRefName(kStickerRefCount - 1), "YUMMY");
  EXPECT_FALSE(StickerRefName(-1));
  EXPECT_FALSE(StickerRefName(kStickerRefCount));
}

TEST(DefaultStickerScaleTest, KeepsTheTexturesAspectInSinglePrecision) {
  const engine::Vector3 wide = DefaultStickerScale(512, 256);
  // Each product taken left to right in float, as the scene was tuned.
  EXPECT_EQ(wide.x, 512.0f * 0.2f * 0.0004997007f);
  EXPECT_EQ(wide.y, 1.0f);
  EXPECT_EQ(wide.z, 256.0f * 0.1363265f * 0.0004997007f);
  EXPECT_NEAR(wide.x, 0.051f, 0.0005f);
  EXPECT_NEAR(wide.z, 0.017f, 0.0005f);
  // Halving the width alone halves x, while z comes from the height and stays the same.
  const engine::Vector3 square = DefaultStickerScale(256, 256);
  EXPECT_FLOAT_EQ(square.x, wide.x / 2);
  EXPECT_EQ(square.z, wide.z);
}

struct ScaleCase {
  const char* name;
  engine::Vector3 stickerScale;
  bool b_default;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.name;
}

class EffectiveScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(EffectiveScaleTest, UsesTheDefaultOnlyWhenNoScaleIsSet) {
  StickerInfo info{0, TextureOf(512, 256), {}, GetParam().stickerScale};
  const engine::Vector3 expected =
      GetParam().b_default ? DefaultStickerScale(512, 256) : GetParam().stickerScale;
  EXPECT_EQ(info.EffectiveScale(), expected);
}

// The two tiny values bracket the limit: 1e-10 still counts as unset, 2e-9 does not. One non-zero
// component is enough to keep the sticker's scale, and a negative one counts too.
INSTANTIATE_TEST_SUITE_P(Scales, EffectiveScaleTest,
                         ::testing::Values(ScaleCase{"zero", {0, 0, 0}, true},
                                           ScaleCase{"below_1e_9", {0, 0, 1e-10f}, true},
                                           ScaleCase{"just_above", {0, 0, 2e-9f}, false},
                                           ScaleCase{"half_x", {0.5f, 0, 0}, false},
                                           ScaleCase{"negative", {0, -0.2f, 0}, false},
                                           ScaleCase{"full", {0.3f, 1, 0.2f}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
