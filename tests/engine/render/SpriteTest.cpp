/*
 * Checks how a sprite turns a pixel rectangle of a texture into world bounds and texture
 * coordinates, and how it refuses bad input. The refusal tests redirect the engine's log into a
 * vector, so that a null result can be matched with exactly one error line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

TexturePtr MakeTexture(int width, int height) {
  // Four bytes for each pixel, all 255, so the data length agrees with the given size.
  return std::make_shared<Texture2D>(
      width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 255),
      "sticker.png");
}

TEST(SpriteTest, WorldSizeIsPixelsOverPixelsPerUnitAroundThePivot) {
  engine::Engine engine;
  auto sprite = Sprite::Create(MakeTexture(256, 128), Rect(0, 0, 256, 128), {0.5f, 0.5f}, 100);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->size().x, 2.56f);
  EXPECT_FLOAT_EQ(sprite->size().y, 1.28f);
  EXPECT_FLOAT_EQ(sprite->boundsMin().x, -1.28f);
  EXPECT_FLOAT_EQ(sprite->boundsMin().y, -0.64f);
  EXPECT_FLOAT_EQ(sprite->boundsMax().x, 1.28f);
  EXPECT_FLOAT_EQ(sprite->boundsMax().y, 0.64f);
}

TEST(SpriteTest, PivotAndSubRectangle) {
  engine::Engine engine;
  // With 16 pixels per unit the 32 × 16 rectangle is 2 × 1 units. Pivot (0, 1) is its top-left
  // corner, so it reaches from 0 to 2 across and from -1 to 0 in height. The texture coordinates
  // run from 16/64 and 8/32, both 0.25, to 48/64 and 24/32, both 0.75.
  auto sprite = Sprite::Create(MakeTexture(64, 32), Rect(16, 8, 32, 16), {0, 1}, 16);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size(), Vector2(2, 1));
  EXPECT_EQ(sprite->boundsMin(), Vector2(0, -1));
  EXPECT_EQ(sprite->boundsMax(), Vector2(2, 0));
  EXPECT_EQ(sprite->uvMin(), Vector2(0.25f, 0.25f));
  EXPECT_EQ(sprite->uvMax(), Vector2(0.75f, 0.75f));
}

TEST(SpriteTest, BadInputIsRefusedWithAnErrorNamingTheTextureAndField) {
  struct Case {
    const char* label;
    Rect rect;
    float pixelsPerUnit;
    const char* field;
  };
  // The texture is 64 × 32, so a width of 65 is too large by a single pixel.
  const Case cases[] = {
      {"outside", Rect(0, 0, 65, 32), 100, "rect"},
      {"negative corner", Rect(-1, 0, 8, 8), 100, "rect"},
      {"empty", Rect(0, 0, 0, 8), 100, "rect"},
      {"zero ppu", Rect(0, 0, 8, 8), 0, "pixelsPerUnit"},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    std::vector<std::string> errors;
    engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    EXPECT_EQ(Sprite::Create(MakeTexture(64, 32), c.rect, {0.5f, 0.5f}, c.pixelsPerUnit), nullptr)
        << c.label;
    ASSERT_EQ(errors.size(), 1u) << c.label;
    EXPECT_NE(errors[0].find("sticker.png"), std::string::npos) << c.label;
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << c.label;
  }
}

TEST(SpriteTest, NoTextureIsRefused) {
  engine::Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace engine
