/*
 * Draws a printed page and its colour key in one pass over one list of shapes, which keeps the two
 * in register. Each shape function returns a silhouette, the coloured layers to paint and a key
 * colour, all placed around a given centre. The silhouette is the base for everything around the
 * picture: cut line, shadow, white border and key region are grown from it by fixed distances. The
 * key canvas has scale 0.5, so it takes the same page coordinates as the page.
 */
#include "tools/generate_assets/ColourPickArt.h"

#include <cmath>
#include <vector>

#include "tools/generate_assets/PageArt.h"

namespace tools {

namespace {

// The shape functions fill this by position, so the order of the members matters. The silhouette
// has to take in the layers, apart from small overhangs that the border covers, such as the roof
// grown by 2.
struct Shape {
  V2 centre;
  Sdf silhouette;
  std::vector<std::pair<Sdf, Rgba>> layers;  // drawn in order over the white border
  Rgba key;
};

constexpr float kBorder = 7;    // pixels of white sticker border
constexpr float kCutLine = 13;  // pixels from the shape to its dashed cut line
// Wider than kCutLine, so the dashed line itself lies within the region it belongs to.
constexpr float kRegion = 16;   // pixels from the shape to the edge of its key region
constexpr int kDashes = 40;     // dashes around a cut line
const Rgba kInk = Hex(0x2b1d3a);
const Rgba kCutColour = Hex(0x8d8398);
const Rgba kPaper = Hex(0xfbf6ec);

// Dashes around `centre`: negative on a dash, by angle, so a closed line breaks evenly.
Sdf Dashes(V2 centre, int count) {
  return [centre, count](V2 p) {
    // Each dash and gap pair takes 360 / count degrees: 9 at 40 dashes, half dash and half gap. A
    // whole count makes the pattern meet itself where atan2 jumps from pi to -pi. The result is no
    // true distance; only its sign and its steepness at the edge matter.
    const float a = std::atan2(p.y - centre.y, p.x - centre.x);
    return -std::sin(a * static_cast<float>(count)) * 4;
  };
}

Shape Sun(V2 c) {
  // The silhouette joins face and rays, so the border follows the rays' points.
  Shape s{c, Union({Circle(c, 46), Star(c, 72, 52, 12, 15)}), {}, Hex(0xffff00)};
  s.layers = {{Star(c, 72, 52, 12, 15), Hex(0xffb21e)},
              {Circle(c, 46), Hex(0xffd83b)},
              {Circle({c.x - 14, c.y - 10}, 5), kInk},
              {Circle({c.x + 14, c.y - 10}, 5), kInk},
              {Curve({c.x - 16, c.y + 12}, {c.x, c.y + 26}, {c.x + 16, c.y + 12}, 3.5f), kInk}};
  return s;
}

Shape Cloud(V2 c) {
  Sdf puff = SmoothUnion({Circle({c.x - 44, c.y + 14}, 32), Circle({c.x - 6, c.y - 16}, 44),
                          Circle({c.x + 42, c.y + 6}, 36), Box({c.x, c.y + 26}, 70, 20, 20)},
                         12);
  Shape s{c, puff, {}, Hex(0x00ffff)};
  // The highlight is shrunk by 10 and moved up and left by (-6, -8), which is also 10 long, so it
  // reaches the puff's edge at most and does not spill over.
  s.layers = {{puff, Hex(0xd9efff)},
              {Moved(Grow(puff, -10), {-6, -8}), Hex(0xf6fbff)},
              {Circle({c.x - 18, c.y + 8}, 4.5f), kInk},
              {Circle({c.x + 14, c.y + 8}, 4.5f), kInk}};
  return s;
}

Shape House(V2 c) {
  Sdf walls = Box({c.x, c.y + 22}, 54, 44, 4);
  Sdf roof = Polygon({{c.x - 72, c.y - 14}, {c.x, c.y - 78}, {c.x + 72, c.y - 14}});
  Shape s{c, Union({walls, roof}), {}, Hex(0xff0000)};
  // The roof comes after the walls and covers their top edge.
  s.layers = {{walls, Hex(0xf3e2c7)},
              {Grow(roof, 2), Hex(0xe2483d)},
              {Box({c.x, c.y + 40}, 14, 26, 3), Hex(0x8a5a3c)},
              {Box({c.x - 32, c.y + 8}, 12, 12, 2), Hex(0x7fc8f8)},
              {Box({c.x + 32, c.y + 8}, 12, 12, 2), Hex(0x7fc8f8)}};
  return s;
}

Shape Tree(V2 c) {
  Sdf crown = SmoothUnion(
      {Circle({c.x, c.y - 30}, 46), Circle({c.x - 36, c.y}, 34), Circle({c.x + 36, c.y}, 34)}, 10);
  Sdf trunk = Box({c.x, c.y + 52}, 13, 34, 3);
  Shape s{c, Union({crown, trunk}), {}, Hex(0x00ff00)};
  // The crown is painted over the trunk's top. Its highlight is shrunk by 16 and moved by about
  // 12.8, so it stays inside the crown.
  s.layers = {{trunk, Hex(0x8a5a3c)},
              {crown, Hex(0x4caf50)},
              {Moved(Grow(crown, -16), {-8, -10}), Hex(0x6fcf62)},
              {Circle({c.x + 22, c.y - 4}, 7), Hex(0xe2483d)},
              {Circle({c.x - 20, c.y - 30}, 7), Hex(0xe2483d)}};
  return s;
}

Shape Balloon(V2 c) {
  Sdf body = Ellipse({c.x, c.y - 22}, 48, 58);
  Sdf knot = Polygon({{c.x - 9, c.y + 42}, {c.x, c.y + 32}, {c.x + 9, c.y + 42}});
  Sdf string = Curve({c.x, c.y + 42}, {c.x - 18, c.y + 62}, {c.x + 4, c.y + 84}, 2);
  // The string is part of the silhouette, so border, cut line and key region follow it down too.
  Shape s{c, Union({body, knot, string}), {}, Hex(0xff00ff)};
  s.layers = {{body, Hex(0xf06292)},
              {knot, Hex(0xc2185b)},
              {string, kInk},
              {Ellipse({c.x - 18, c.y - 44}, 9, 15), Hex(0xf8bbd0)}};
  return s;
}

Shape Fish(V2 c) {
  Sdf body = Ellipse({c.x + 12, c.y}, 62, 38);
  Sdf tail = Polygon({{c.x - 26, c.y}, {c.x - 84, c.y - 34}, {c.x - 84, c.y + 34}});
  Shape s{c, Union({body, tail}), {}, Hex(0x0000ff)};
  // The tail goes first, so the body hides the point where they join.
  s.layers = {{tail, Hex(0x1e88a8)},
              {body, Hex(0x29b6d6)},
              {Ellipse({c.x + 6, c.y + 14}, 40, 14), Hex(0x80deea)},
              {Circle({c.x + 44, c.y - 8}, 7), Hex(0xffffff)},
              {Circle({c.x + 46, c.y - 8}, 3.5f), kInk}};
  return s;
}

// The key colours must differ, and none may be black, which stands for no shape. The centres must
// leave room for kRegion around each silhouette, since an overlap in the key goes to the later
// shape.
std::vector<Shape> Shapes() {
  return {Sun({138, 228}),  Cloud({374, 232}),   House({138, 430}),
          Tree({374, 424}), Balloon({138, 622}), Fish({374, 616})};
}

void Masthead(Canvas& page, const Font& font) {
  const Rgba accent = Hex(0x6a4bc4);
  // The gradient runs from 17 to 95, which is 56 - 39 to 56 + 39, the band's height.
  page.Fill(Box({kPageWidth / 2.0f, 56}, kPageWidth / 2.0f - 18, 39, 8),
            Linear({0, 17}, accent, {0, 95}, Mix(accent, Hex(0x000000), 0.2f)));
  const SetWord title = font.Set("RIP & KEEP", {kPageWidth / 2.0f, 50}, 34, 0.04f);
  // All shadows are painted before any letter, so none falls on a neighbouring letter.
  for (const Sdf& letter : title.letters)
    page.Fill(Moved(letter, {2, 3}), Solid(Hex(0x000000, 0.25f)));
  for (const Sdf& letter : title.letters) page.Fill(letter, Solid(Hex(0xffffff)));
  const SetWord kicker =
      font.Set("TOUCH A SHAPE TO TEAR IT OUT", {kPageWidth / 2.0f, 80}, 8, 0.15f);
  for (const Sdf& letter : kicker.letters) page.Fill(letter, Solid(Hex(0xffffff, 0.9f)));
}

}  // namespace

ColourPickArt DrawColourPickPage(const Font& font) {
  Canvas page(kPageWidth, kPageHeight);
  page.Fill(Box({kPageWidth / 2.0f, kPageHeight / 2.0f}, kPageWidth, kPageHeight),
            Linear({0, 0}, kPaper, {0, kPageHeight}, Mix(kPaper, Hex(0xd8cdb8), 0.35f)));
  Masthead(page, font);
  // The key at half the page's size: a key only needs to tell the regions apart.
  Canvas key(kPageWidth / 2, kPageHeight / 2, 0.5f);
  for (const Shape& shape : Shapes()) {
    const Sdf cut = Grow(shape.silhouette, kCutLine);
    // Intersecting the thin outline with the angular pattern leaves only the dashes.
    page.Fill(Intersect(Outline(cut, 1.3f), Dashes(shape.centre, kDashes)), Solid(kCutColour));
    // The shadow is moved by (3, 4), 5 long, so it reaches at most 7 + 5 = 12 pixels out and stays
    // inside the cut line at 13. The border painted next covers all but its lower right rim.
    page.Fill(Moved(Grow(shape.silhouette, kBorder), {3, 4}), Solid(Hex(0x24163a, 0.25f)));
    page.Fill(Grow(shape.silhouette, kBorder), Solid(Hex(0xffffff)));
    for (const auto& [layer, colour] : shape.layers) page.Fill(layer, Solid(colour));
    // FillHard, because an anti-aliased edge would hold mixed colours that belong to no shape.
    key.FillHard(Grow(shape.silhouette, kRegion), shape.key);
  }
  return {std::move(page), std::move(key)};
}

}  // namespace tools
