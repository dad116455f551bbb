// The colour-pick page: a printed page of six shapes to tear out (a sun, a cloud, a house, a
// tree, a balloon and a fish, each with a dashed cut line around it) and its colour key at
// half size, in which every pixel of a shape's region holds that region's key colour and the
// rest is transparent black. Drawn by generate_assets from the same shapes, so they agree.
#pragma once

#include "tools/authoring/Canvas.h"
#include "tools/authoring/Lettering.h"

namespace tools {

struct ColourPickArt {
  Canvas page;
  Canvas key;  // hard-edged: every pixel is a key colour or transparent black
};

ColourPickArt DrawColourPickPage(const Font& font);

}  // namespace tools
