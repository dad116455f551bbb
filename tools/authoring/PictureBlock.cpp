/*
 * Works out where a picture lies on a page's texture and draws the coloured block behind it.
 * PictureOnPage gives the picture's rectangle in pixels, BlockAround widens it and
 * DrawPictureBlock fills the result, while ScaleForWidth finds the scale for a wanted width.
 */
#include "tools/authoring/PictureBlock.h"

#include "game/core/Level.h"

namespace tools {

namespace {

constexpr float kPictureSide = 10;  // a picture's quad is 10 × its scale, in page units

}  // namespace

PageRect PictureOnPage(engine::Vector3 position, engine::Vector3 scale, int imageWidth,
                       int imageHeight, int pageWidth, int pageHeight) {
  if (scale == engine::Vector3{}) scale = game::DefaultStickerScale(imageWidth, imageHeight);
  const float w = kPictureSide * scale.x * static_cast<float>(pageWidth);
  const float h = kPictureSide * scale.z * static_cast<float>(pageHeight);
  // Page units have their origin at the page's centre with y upwards, pixels at the top left with
  // y downwards: y = 0.25 on a page 1000 pixels high is row 250.
  const float cx = (position.x + 0.5f) * static_cast<float>(pageWidth);
  const float cy = (0.5f - position.y) * static_cast<float>(pageHeight);
  return {cx - w / 2, cy - h / 2, w, h};
}

engine::Vector3 ScaleForWidth(float width, int imageWidth, int imageHeight) {
  const engine::Vector3 natural = game::DefaultStickerScale(imageWidth, imageHeight);
  // With a natural x scale of 0.02 the picture covers 0.2 of the page; a width of 0.3 gives a
  // factor of 1.5.
  const float factor = width / (kPictureSide * natural.x);
  return {natural.x * factor, 1, natural.z * factor};
}

PageRect BlockAround(const PageRect& picture) {
  return {picture.x - kBlockPad, picture.y - kBlockPad, picture.w + 2 * kBlockPad,
          picture.h + 2 * kBlockPad};
}

void DrawPictureBlock(Canvas& page, const PageRect& block, Rgba colour) {
  page.Fill(
      Box({block.x + block.w / 2, block.y + block.h / 2}, block.w / 2, block.h / 2, kBlockRadius),
      Linear({0, block.y}, Mix(colour, Hex(0xffffff), 0.25f), {0, block.y + block.h}, colour));
}

}  // namespace tools
