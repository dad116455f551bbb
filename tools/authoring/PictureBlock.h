// The coloured block a magazine page prints behind each of its pictures: a rounded rectangle
// kBlockPad pixels round the picture, its colour lighter towards the top. The generator's pages
// draw one for every picture; `levels add-picture` draws one on the page it adds a picture to.
#pragma once

#include "engine/math/Vector.h"
#include "tools/authoring/Canvas.h"

namespace tools {

struct PageRect {
  float x, y, w, h;  // pixels, from the top-left corner
};

constexpr float kBlockPad = 7;      // pixels of colour block round a picture
constexpr float kBlockRadius = 10;  // pixels

// The rectangle of a page's texture (pageWidth × pageHeight pixels, from its top-left corner)
// that a picture covers: at `position` in page units with `scale` as stickerScale (all zero:
// the default of its image, imageWidth × imageHeight pixels).
PageRect PictureOnPage(engine::Vector3 position, engine::Vector3 scale, int imageWidth,
                       int imageHeight, int pageWidth, int pageHeight);
// The stickerScale that makes a picture `width` of its page wide, its image's shape kept as the
// default scale keeps it.
engine::Vector3 ScaleForWidth(float width, int imageWidth, int imageHeight);

// The block round a picture drawn at `picture` (the picture's own rectangle).
PageRect BlockAround(const PageRect& picture);
void DrawPictureBlock(Canvas& page, const PageRect& block, Rgba colour);

}  // namespace tools
