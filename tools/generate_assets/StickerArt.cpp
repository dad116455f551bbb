/*
 * Builds each sticker as a stack of distance-function shapes with paints and turns it into pixels.
 * A function per picture fills a Drawing from back to front; Render centres it, shrinks it if
 * needed, lays shadow and white border beneath and then fills the layers. DrawStickers runs them
 * all and pairs each canvas with its id and file name. Distances are negative inside a shape and y
 * grows downward, which the clipping, the border and the probing rely on. Pictures share helpers
 * and constants but no changing state, so one can be altered without touching another.
 */
#include "tools/generate_assets/StickerArt.h"

#include "game/core/Level.h"

// Index
// [SECTION] Drawing frame: layers, outline, shadow
// [SECTION] Sky and travel: airplane, balloons, cloud, sun, stars
// [SECTION] Play and thought: basketball, brain, landscape
// [SECTION] Beauty: cream, crown, lipstick, mirror, brush
// [SECTION] Sweets and garden: ice cream, popsicle, strawberry, sunflower, ornament
// [SECTION] Lettering: FUN, YUMMY
// [SECTION] The catalogue

namespace tools {

namespace {

using game::StickerRef;

// [SECTION] Drawing frame: layers, outline, shadow
//
// Every picture is drawn in a space 100 units wide; its height in units follows its shape.

struct Layer {
  Sdf shape;
  Paint paint;
  // Applies to the layer's own fill only: border and shadow treat a faint layer as solid ink.
  float opacity = 1;
};

// Layers are painted in the order of Add, the last on top. The 100 units span the width of the
// picture, so unitHeight sets its proportions: 66 makes it 0.66 times as tall as it is wide.
// pixelWidth is the nominal width, before kSizeFactor.
struct Drawing {
  int pixelWidth;
  float unitHeight;
  std::vector<Layer> layers;

  void Add(Sdf shape, Paint paint, float opacity = 1) {
    layers.push_back({std::move(shape), std::move(paint), opacity});
  }
  void Add(Sdf shape, Rgba colour, float opacity = 1) {
    Add(std::move(shape), Solid(colour), opacity);
  }
};

// Added on every side of a shape, so parts less than 7.2 units apart share one border and loose
// parts further off get their own.
constexpr float kOutline = 3.6f;  // units of white border around the picture
const Rgba kShadow = Hex(0x24163a, 0.32f);
const Rgba kInk = Hex(0x2b1d3a);
const Rgba kWhite = Hex(0xffffff);

// Pictures are drawn at this fraction of their nominal width, so seven fit on a page.
constexpr float kSizeFactor = 0.86f;

// The picture's ink, outline included, as a box in drawing units.
struct Bounds {
  // Starts inside out, so that the first probe to hit sets all four sides. It stays that way when
  // nothing is hit.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Tests the silhouette on a grid of whole units reaching 40 units past the picture on each side.
// Ink further out is not counted, and the box can fall short of the true edge by up to a unit. At
// least one probe must land on ink, or Fitted gets a meaningless size.
Bounds InkBounds(const Sdf& silhouette, float height) {
  Bounds b;
  for (float y = -40; y <= height + 40; y += 1) {
    for (float x = -40; x <= 140; x += 1) {
      if (silhouette({x, y}) > 0) continue;
      b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    }
  }
  return b;
}

// Moves and, when it has to, shrinks a drawing so that its outline and shadow sit inside the
// picture with a margin: nothing is cut at the edge.
Drawing Fitted(const Drawing& drawing, const Sdf& silhouette) {
  constexpr float kMargin = 5;  // units: the shadow's offset and blur, and the 1-unit probe
  const Bounds ink = InkBounds(silhouette, drawing.unitHeight);
  const float w = ink.right - ink.left, h = ink.bottom - ink.top;
  // The 1 keeps small drawings from being enlarged. The basketball's ink has radius 43 + 3.6 =
  // 46.6 about 50, so probes hit from 4 to 96 and f is 90 / 92, about 0.978.
  const float f = std::min({1.0f, (100 - 2 * kMargin) / w, (drawing.unitHeight - 2 * kMargin) / h});
  const V2 from{(ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2};
  const V2 to{50, drawing.unitHeight / 2};
  // Maps a point of the fitted picture to the one it came from, hence the division by f. The
  // centre of the ink lands on the centre of the picture even when f is 1.
  auto back = [=](V2 p) { return from + (p - to) * (1 / f); };
  Drawing fitted{drawing.pixelWidth, drawing.unitHeight, {}};
  for (const Layer& layer : drawing.layers) {
    const Sdf shape = layer.shape;
    const Paint paint = layer.paint;
    // Multiplying by f turns the distance back into fitted units; without it borders and soft
    // edges would come out at the wrong width. The paint is looked up through the same mapping, so
    // gradients move with their shapes. Captures are copies because these functions outlive the
    // loop.
    fitted.Add([=](V2 p) { return shape(back(p)) * f; }, [=](V2 p) { return paint(back(p)); },
               layer.opacity);
  }
  return fitted;
}

// Joins every layer, highlights and loose dots included, and grows the result by the border width.
// Details clipped to a larger shape add nothing to it, which is why the pictures clip so much with
// Intersect.
Sdf Silhouette(const Drawing& drawing) {
  std::vector<Sdf> shapes;
  for (const Layer& layer : drawing.layers) shapes.push_back(layer.shape);
  return Grow(Union(std::move(shapes)), kOutline);
}

Canvas Render(const Drawing& original) {
  const Drawing drawing = Fitted(original, Silhouette(original));
  // The scale is taken from the rounded width, so 100 units fill the canvas exactly. For the
  // airplane 330 * 0.86 rounds to 284 pixels, the scale is 2.84, and 66 units of height become 187
  // pixels.
  const int width =
      static_cast<int>(std::lround(static_cast<float>(drawing.pixelWidth) * kSizeFactor));
  const float scale = static_cast<float>(width) / 100.0f;
  Canvas canvas(width, static_cast<int>(std::lround(drawing.unitHeight * scale)), scale);
  // Taken afresh from the fitted drawing, so the border keeps its full 3.6 units however much the
  // picture shrank. At f = 0.9 the ink is then 0.72 units wider than Fitted reckoned, which comes
  // out of the margin.
  const Sdf silhouette = Silhouette(drawing);
  // Shadow, white border, hairline and layers go down in this order, each partly covering the one
  // before. The blur is multiplied by the scale so that it looks alike on large and small
  // stickers.
  canvas.FillSoft(Moved(silhouette, {0.6f, 1.3f}), Solid(kShadow), 7.0f * scale / 3.0f);
  canvas.Fill(silhouette, Solid(kWhite));
  canvas.Fill(Outline(silhouette, 0.35f), Solid(Hex(0xd9d2e6)), 0.8f);
  for (const Layer& layer : drawing.layers) canvas.Fill(layer.shape, layer.paint, layer.opacity);
  return canvas;
}

Sdf Turn(Sdf shape, V2 centre, float degrees) {
  return Turned(std::move(shape), centre, degrees);
}

// A soft white gloss: an ellipse clipped to the shape it sits on.
void Gloss(Drawing& d, const Sdf& on, V2 centre, float rx, float ry, float degrees,
           float opacity = 0.55f) {
  // The ellipse turns about its own centre, so a caller drawing a tilted object must pass a centre
  // that is already turned.
  d.Add(Intersect(Turn(Ellipse(centre, rx, ry), centre, degrees), on), Solid(kWhite), opacity);
}

// Closed happy eyes, rosy cheeks and a smile: the face the sun, cloud and star wear.
void Face(Drawing& d, V2 centre, float size) {
  // All offsets are multiples of size. The cheeks reach furthest, 0.62 + 0.15 = 0.77 of it to each
  // side: with size 22 on the sun that is about 17 units, well inside the disc's 29.
  const float s = size;
  for (const float side : {-1.0f, 1.0f}) {
    const V2 eye{centre.x + side * 0.42f * s, centre.y - 0.12f * s};
    // The middle point lies above the ends, so the closed eye arches upward; the mouth below has
    // its middle point under the ends and curves the other way.
    d.Add(Curve({eye.x - 0.16f * s, eye.y + 0.04f * s}, {eye.x, eye.y - 0.16f * s},
                {eye.x + 0.16f * s, eye.y + 0.04f * s}, 0.055f * s),
          kInk);
    d.Add(Ellipse({centre.x + side * 0.62f * s, centre.y + 0.18f * s}, 0.15f * s, 0.1f * s),
          Solid(Hex(0xff6f91)), 0.55f);
  }
  d.Add(Curve({centre.x - 0.2f * s, centre.y + 0.2f * s}, {centre.x, centre.y + 0.45f * s},
              {centre.x + 0.2f * s, centre.y + 0.2f * s}, 0.06f * s),
        kInk);
}

// [SECTION] Sky and travel: airplane, balloons, cloud, sun, stars

Drawing Airplane() {
  Drawing d{330, 66, {}};
  const V2 c{50, 34};
  const float tilt = -12;
  // The plane is laid out level and each part is turned about the same point, so the parts stay
  // joined. Gradient points are not turned; they are given in the picture's own coordinates.
  auto T = [&](Sdf s) { return Turn(std::move(s), c, tilt); };
  const Rgba red = Hex(0xff3d57), redDark = Hex(0xc2185b);
  // Speed lines behind the plane.
  d.Add(T(Capsule({4, 30}, {14, 30}, 1.4f)), Hex(0x64b5f6));
  d.Add(T(Capsule({1, 38}, {12, 38}, 1.4f)), Hex(0x90caf9));
  // Far wing, then the body, then the near wing over it.
  d.Add(T(Polygon({{46, 30}, {60, 30}, {50, 11}, {42, 11}})),
        Linear({50, 11}, redDark, {50, 30}, red));
  d.Add(T(Polygon({{16, 33}, {27, 33}, {22, 14}, {13, 13}})),
        Linear({18, 13}, red, {20, 33}, redDark));
  const Sdf body = T(Capsule({20, 35}, {82, 35}, 9.5f));
  d.Add(body, Linear({50, 26}, Hex(0xffffff), {50, 45}, Hex(0xc5d3e8)));
  d.Add(Intersect(body, T(Box({50, 40}, 60, 1.6f))), red);
  // The circle covers x from 79 on, and clipping it to the body colours just the nose, which ends
  // at 91.5.
  d.Add(Intersect(body, T(Circle({94, 35}, 15))), Linear({80, 26}, red, {90, 44}, redDark));
  d.Add(T(Polygon({{74, 30}, {82, 30}, {86, 34}, {76, 34}})), Hex(0x263f6b));
  for (int i = 0; i < 5; ++i) {
    const float x = 36 + static_cast<float>(i) * 7.5f;
    d.Add(T(Circle({x, 32}, 2.5f)), Radial({x - 0.8f, 31}, 3, Hex(0xe3f2fd), Hex(0x42a5f5)));
  }
  d.Add(T(Polygon({{12, 37}, {26, 37}, {19, 46}, {10, 46}})),
        Linear({18, 37}, red, {18, 46}, redDark));
  d.Add(T(Polygon({{40, 38}, {60, 38}, {44, 62}, {32, 62}})),
        Linear({46, 38}, red, {40, 62}, redDark));
  Gloss(d, body, {52, 29}, 24, 2.2f, tilt, 0.8f);
  return d;
}

// Ends 4 units right of the knot and length below it. The callers choose length to stay inside
// their 150 units: 105 + 38 = 143 for the blue balloon, 100 + 44 = 144 for the pink one.
void BalloonString(Drawing& d, V2 knot, float length) {
  d.Add(Curve(knot, {knot.x - 12, knot.y + length * 0.5f}, {knot.x + 4, knot.y + length}, 0.9f),
        Hex(0x7e6f8f));
}

Drawing BalloonBlue() {
  Drawing d{220, 150, {}};
  const Sdf balloon = SmoothUnion({Ellipse({50, 52}, 38, 44), Cone({50, 70}, {50, 98}, 20, 3)}, 10);
  // Knot and string come before the balloon so that its lower tip, which reaches y 101, covers the
  // knot's point at 95.
  d.Add(Polygon({{43, 105}, {57, 105}, {50, 95}}), Hex(0x0d47a1));
  BalloonString(d, {50, 105}, 38);
  d.Add(balloon, Radial({36, 34}, 72, Hex(0x9fe0ff), Hex(0x0b5cc4)));
  Gloss(d, balloon, {34, 30}, 7, 14, 30, 0.7f);
  d.Add(Circle({30, 50}, 2.6f), kWhite, 0.55f);
  return d;
}

Drawing BalloonPink() {
  Drawing d{220, 150, {}};
  // A heart: a square on its corner with two circles on its upper sides.
  const Sdf heart =
      Union({Box({50, 62}, 21, 21, 3, 45), Circle({35, 47}, 21.2f), Circle({65, 47}, 21.2f)});
  // The heart's sizes above depend on each other: the middle of an upper side lies 21 * 0.707 =
  // 14.85 from the centre both ways, at about 35, 47 and 65, 47, where the circles sit. Changing
  // the square means moving and resizing them too.
  d.Add(Polygon({{43, 100}, {57, 100}, {50, 90}}), Hex(0xad1457));
  BalloonString(d, {50, 100}, 44);
  d.Add(heart, Radial({38, 40}, 64, Hex(0xffc6e4), Hex(0xe0176d)));
  Gloss(d, heart, {33, 40}, 6, 11, 35, 0.7f);
  d.Add(Circle({62, 42}, 2.4f), kWhite, 0.5f);
  return d;
}

Drawing Cloud() {
  Drawing d{300, 66, {}};
  const Sdf cloud =
      SmoothUnion({Circle({30, 38}, 17), Circle({50, 28}, 21), Circle({70, 33}, 16),
                   Circle({84, 44}, 11), Circle({17, 47}, 10), Box({50, 48}, 36, 10, 10)},
                  6);
  // The box in the union gives the cloud its flat base at y 58, just below the lowest circle at
  // 57.
  d.Add(cloud, Linear({50, 8}, Hex(0xffffff), {50, 60}, Hex(0xa9d4ff)));
  Gloss(d, cloud, {44, 18}, 12, 4, -8, 0.9f);
  Face(d, {50, 40}, 14);
  return d;
}

Drawing Sun() {
  Drawing d{270, 100, {}};
  const V2 c{50, 50};
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.0f;
    const Rgba colour = i % 2 == 0 ? Hex(0xff9800) : Hex(0xffc107);
    // Long and short rays alternate every 30 degrees. Their bases lie 26 units from the centre,
    // under the disc of radius 29 painted later, so no gap shows between ray and disc.
    const float reach = i % 2 == 0 ? 46 : 40;
    d.Add(Turn(Grow(Polygon({{c.x - 7, c.y - 26}, {c.x + 7, c.y - 26}, {c.x, c.y - reach}}), 1.2f),
               c, a),
          Linear({c.x, c.y - 46}, colour, {c.x, c.y - 26}, Hex(0xffeb3b)));
  }
  const Sdf disc = Circle(c, 29);
  d.Add(disc, Radial({42, 40}, 40, Hex(0xfff59d), Hex(0xffa000)));
  Gloss(d, disc, {38, 33}, 10, 5, -30, 0.6f);
  Face(d, {50, 52}, 22);
  return d;
}

Sdf RoundStar(V2 centre, float outer, float inner, float degrees = 0) {
  // The star is built 2 units short and grown by 2, which rounds the points while they still reach
  // outer: 36 is drawn as 34 + 2.
  return Grow(Star(centre, outer - 2, inner - 1, 5, degrees), 2);
}

Drawing Stars() {
  Drawing d{300, 90, {}};
  const Sdf big = RoundStar({42, 50}, 36, 16, -8);
  d.Add(big, Radial({36, 40}, 40, Hex(0xfff176), Hex(0xffa000)));
  Gloss(d, big, {34, 36}, 9, 4, -35, 0.6f);
  // The face sits slightly below the star's centre, and its size of 11 keeps the cheeks within 8.5
  // units of it, clear of the notches between the points.
  Face(d, {42, 54}, 11);
  const Sdf pink = RoundStar({82, 22}, 16, 7.5f, 12);
  d.Add(pink, Radial({78, 18}, 18, Hex(0xffb3d9), Hex(0xec407a)));
  const Sdf blue = RoundStar({83, 68}, 12, 5.5f, -14);
  d.Add(blue, Radial({80, 64}, 14, Hex(0xb3e5fc), Hex(0x1e88e5)));
  d.Add(Circle({14, 16}, 3), Hex(0xba68c8));
  d.Add(Circle({66, 46}, 2.2f), Hex(0x4dd0e1));
  return d;
}

// [SECTION] Play and thought: basketball, brain, landscape

Drawing Basketball() {
  Drawing d{250, 100, {}};
  const V2 c{50, 50};
  const Sdf ball = Circle(c, 43);
  d.Add(ball, Radial({38, 36}, 64, Hex(0xffb259), Hex(0xd84315)));
  const Rgba seam = Hex(0x3b1d12);
  d.Add(Intersect(ball, Capsule({50, 0}, {50, 100}, 1.4f)), seam);
  d.Add(Intersect(ball, Capsule({0, 50}, {100, 50}, 1.4f)), seam);
  // Two large circles centred outside the ball supply the curved seams. They cross the middle line
  // at -6 + 44 = 38 and 106 - 44 = 62, so both lie 12 units from the upright seam.
  d.Add(Intersect(ball, Outline(Circle({-6, 50}, 44), 1.4f)), seam);
  d.Add(Intersect(ball, Outline(Circle({106, 50}, 44), 1.4f)), seam);
  Gloss(d, ball, {34, 28}, 14, 7, -35, 0.35f);
  return d;
}

Drawing Brain() {
  Drawing d{300, 80, {}};
  const Sdf lobes = SmoothUnion(
      {Circle({30, 36}, 18), Circle({48, 26}, 19), Circle({68, 30}, 18), Circle({80, 46}, 14),
       Circle({60, 48}, 18), Circle({38, 52}, 17), Circle({22, 46}, 15)},
      5);
  // Stem and rear lobe are added first so that the main lobes overlap their upper ends.
  d.Add(Capsule({60, 60}, {63, 73}, 4.5f),
        Linear({60, 60}, Hex(0xf06292), {62, 74}, Hex(0xc2185b)));
  d.Add(Circle({72, 60}, 9), Radial({70, 57}, 11, Hex(0xf8a5c2), Hex(0xd81b60)));
  d.Add(lobes, Radial({40, 30}, 58, Hex(0xffd0e0), Hex(0xec5f92)));
  const Rgba fold = Hex(0xb0175a);
  const float w = 1.1f;
  // The folds are not clipped to the lobes. A point moved past the edge would put a line on the
  // white border and bulge the silhouette.
  d.Add(Curve({50, 10}, {44, 36}, {52, 64}, w), fold);
  d.Add(Curve({22, 36}, {31, 26}, {38, 36}, w), fold);
  d.Add(Curve({26, 50}, {34, 44}, {40, 56}, w), fold);
  d.Add(Curve({58, 20}, {64, 32}, {74, 26}, w), fold);
  d.Add(Curve({62, 42}, {72, 44}, {70, 56}, w), fold);
  d.Add(Curve({80, 38}, {84, 46}, {78, 54}, w), fold);
  d.Add(Curve({32, 18}, {38, 22}, {36, 30}, w), fold);
  Gloss(d, lobes, {40, 18}, 12, 4, -10, 0.55f);
  return d;
}

Drawing Landscape() {
  Drawing d{320, 74, {}};
  const Sdf frame = Box({50, 37}, 46, 33, 4);
  // Everything in the scene is clipped to this frame and added from far to near: sky, sun, cloud,
  // mountains, hills, tree. A new element needs the same clipping or it sticks out of the picture.
  d.Add(frame, Linear({50, 4}, Hex(0x3fa9f5), {50, 50}, Hex(0xd9f1ff)));
  d.Add(Intersect(frame, Circle({74, 20}, 8)), Radial({72, 18}, 9, Hex(0xfffde7), Hex(0xffc107)));
  d.Add(Intersect(frame, Ellipse({26, 18}, 9, 3.5f)), kWhite, 0.9f);
  d.Add(Intersect(frame, Polygon({{4, 58}, {30, 20}, {56, 58}})),
        Linear({30, 20}, Hex(0x8e9fc9), {30, 58}, Hex(0x5c6bc0)));
  // The snow shares the mountain's peak at 30, 20 and its outer corners lie on the slopes, so the
  // two polygons have to be moved together. The second mountain works the same way.
  d.Add(Intersect(frame, Polygon({{24, 29}, {30, 20}, {36, 29}, {33, 31}, {30, 28}, {27, 31}})),
        kWhite);
  d.Add(Intersect(frame, Polygon({{36, 58}, {62, 26}, {92, 58}})),
        Linear({62, 26}, Hex(0x9fa8da), {62, 58}, Hex(0x7986cb)));
  d.Add(Intersect(frame, Polygon({{56, 33}, {62, 26}, {68, 33}, {65, 35}, {62, 32}, {59, 35}})),
        kWhite);
  d.Add(Intersect(frame, Ellipse({24, 72}, 44, 22)),
        Linear({24, 50}, Hex(0x9ccc65), {24, 70}, Hex(0x558b2f)));
  d.Add(Intersect(frame, Ellipse({82, 76}, 40, 24)),
        Linear({82, 52}, Hex(0x7cb342), {82, 70}, Hex(0x33691e)));
  d.Add(Intersect(frame, Capsule({78, 46}, {78, 56}, 1.3f)), Hex(0x6d4c41));
  d.Add(Intersect(frame, Circle({78, 43}, 5.5f)),
        Radial({76, 41}, 6, Hex(0x81c784), Hex(0x2e7d32)));
  // Comes last so that the scenery does not cover the inner half of the frame line.
  d.Add(Outline(frame, 0.5f), Hex(0x37474f), 0.5f);
  return d;
}

// [SECTION] Beauty: cream, crown, lipstick, mirror, brush

Drawing Cream(const Font& font) {
  Drawing d{280, 86, {}};
  const Sdf jar = Box({50, 56}, 36, 24, 9);
  d.Add(jar, Linear({14, 56}, Hex(0xe3f6ff), {86, 56}, Hex(0x7cc6ee)));
  const Sdf lid = Box({50, 24}, 39, 11, 5);
  d.Add(lid, Linear({50, 13}, Hex(0xff9cc6), {50, 35}, Hex(0xc2185b)));
  for (int i = 0; i < 9; ++i) {
    // Nine grooves from x 18 to 82, kept off the lid's rounded ends at 11 and 89.
    const float x = 18 + static_cast<float>(i) * 8.0f;
    d.Add(Intersect(lid, Capsule({x, 16}, {x, 32}, 0.7f)), Hex(0xad1457), 0.45f);
  }
  Gloss(d, lid, {36, 17}, 16, 2.2f, 0, 0.6f);
  const Sdf label = Box({50, 58}, 25, 11, 3);
  d.Add(label, kWhite);
  // The word is placed by its centre, close to the label's own centre, and its letters must be
  // added after the label to show.
  const SetWord word = font.Set("CREAM", {50, 58.5f}, 7.5f, 0.05f);
  for (const Sdf& letter : word.letters) d.Add(letter, Hex(0xd81b60));
  Gloss(d, jar, {24, 58}, 3, 16, 0, 0.6f);
  return d;
}

Drawing Crown() {
  Drawing d{300, 74, {}};
  const Sdf crown =
      Grow(Polygon({{16, 60}, {12, 24}, {32, 40}, {50, 14}, {68, 40}, {88, 24}, {84, 60}}), 1.5f);
  const Paint gold = Linear({50, 12}, Hex(0xfff38a), {50, 64}, Hex(0xf29d00));
  d.Add(crown, gold);
  // These points repeat the polygon's upward corners above, so reshaping the crown means changing
  // both lists.
  for (const V2 tip : {V2{12, 24}, V2{50, 14}, V2{88, 24}}) {
    d.Add(Circle(tip, 5), Radial({tip.x - 1.5f, tip.y - 1.5f}, 6, Hex(0xffffff), Hex(0xffb300)));
  }
  const Sdf band = Box({50, 59}, 38, 7, 2);
  d.Add(band, Linear({50, 52}, Hex(0xffc107), {50, 66}, Hex(0xc77800)));
  const Rgba jewels[] = {Hex(0xe53935), Hex(0x1e88e5), Hex(0x43a047)};
  for (int i = 0; i < 3; ++i) {
    const V2 at{30 + static_cast<float>(i) * 20.0f, 59};
    // The light centre sits up and to the left of the stone, and its colour is the jewel's own
    // mixed with 60 percent white, so a new jewel needs one colour only.
    d.Add(Circle(at, 4.3f),
          Radial({at.x - 1.2f, at.y - 1.2f}, 5, Mix(jewels[i], kWhite, 0.6f), jewels[i]));
  }
  d.Add(Star({50, 36}, 5.5f, 2.4f, 4), Hex(0xffffff), 0.9f);
  Gloss(d, crown, {36, 46}, 3, 9, 25, 0.45f);
  return d;
}

Drawing Lipstick() {
  Drawing d{190, 150, {}};
  const Sdf bullet =
      Intersect(Box({50, 50}, 13, 30, 8), Polygon({{30, 84}, {30, 40}, {70, 20}, {70, 84}}));
  // The polygon in the shape above cuts the rounded box along a line from 30, 40 to 70, 20, which
  // gives the slanted tip. Its lower edge at 84 lies under the box's end at 80, so only the top is
  // cut.
  d.Add(bullet, Linear({37, 50}, Hex(0xff6e8a), {63, 50}, Hex(0xa0001e)));
  Gloss(d, bullet, {43, 56}, 2.2f, 12, 0, 0.6f);
  // Runs from y 74 to 90 and so covers both the bullet's lower end at 80 and the joint with the
  // base, which starts at 89.
  const Sdf collar = Box({50, 82}, 16, 8, 1.5f);
  d.Add(collar, Linear({34, 82}, Hex(0xfff3b0), {66, 82}, Hex(0xc58a00)));
  const Sdf base = Box({50, 114}, 19, 25, 3);
  d.Add(base, Linear({31, 114}, Hex(0x7b3fb0), {69, 114}, Hex(0x2a0f48)));
  d.Add(Intersect(base, Box({50, 96}, 20, 1.2f)), Hex(0xffd54f));
  Gloss(d, base, {39, 114}, 2.6f, 20, 0, 0.35f);
  return d;
}

Drawing Mirror() {
  Drawing d{220, 150, {}};
  const Sdf handle = Cone({50, 92}, {50, 138}, 7.5f, 6);
  d.Add(handle, Linear({43, 110}, Hex(0xe1a8f0), {57, 110}, Hex(0x8e24aa)));
  d.Add(Circle({50, 140}, 7), Radial({48, 138}, 8, Hex(0xf3c6ff), Hex(0x8e24aa)));
  const Sdf frame = Ellipse({50, 50}, 38, 44);
  d.Add(frame, Linear({20, 20}, Hex(0xf3b6ff), {80, 90}, Hex(0x9c27b0)));
  const Sdf glass = Ellipse({50, 50}, 30, 36);
  d.Add(glass, Linear({30, 20}, Hex(0xf4fbff), {70, 86}, Hex(0x7fc8f0)));
  d.Add(Intersect(glass, Capsule({28, 48}, {48, 20}, 3.5f)), kWhite, 0.85f);
  d.Add(Intersect(glass, Capsule({36, 62}, {60, 28}, 1.8f)), kWhite, 0.7f);
  for (int i = 0; i < 10; ++i) {
    const float a = (static_cast<float>(i) * 36.0f) * kPi / 180.0f;
    // Radii 34 and 40 lie midway between glass and frame: (30 + 38) / 2 and (36 + 44) / 2. The
    // dots therefore follow the middle of the rim and have to change with either ellipse.
    d.Add(Circle({50 + 34 * std::cos(a), 50 + 40 * std::sin(a)}, 1.7f), Hex(0xfff1ff), 0.9f);
  }
  d.Add(Star({74, 18}, 7, 2.2f, 4), Hex(0xfff59d));
  return d;
}

Drawing Brush() {
  Drawing d{300, 100, {}};
  const V2 c{52, 50};
  // The brush is laid out upright and turned as a whole by 50 degrees about c. The paint drops
  // before it are placed directly in the picture, near the turned tip, and do not follow if the
  // angle changes.
  auto T = [&](Sdf s) { return Turn(std::move(s), c, 50); };
  // Paint dripping from the tip.
  d.Add(Ellipse({86, 40}, 2.4f, 3.2f), Hex(0x1e88e5));
  d.Add(Circle({89, 51}, 1.8f), Hex(0x42a5f5));
  const Sdf handle = T(Cone({50, 96}, {50, 58}, 4, 6.5f));
  d.Add(handle, Linear({44, 70}, Hex(0xff8a65), {56, 70}, Hex(0xc62828)));
  const Sdf ferrule = T(Box({50, 50}, 8.5f, 9, 1.5f));
  d.Add(ferrule, Linear({42, 50}, Hex(0xf5f5f5), {58, 50}, Hex(0x8f9ba8)));
  d.Add(Intersect(ferrule, T(Box({50, 52}, 9, 0.8f))), Hex(0x6b7785));
  const Sdf bristles = T(Cone({50, 38}, {50, 10}, 8.5f, 2.5f));
  // The gradient ends go through Rotate with the same centre and angle as the shape, so the blue
  // stays at the tip of the bristles.
  d.Add(bristles,
        Linear(Rotate({50, 40}, c, 50), Hex(0xf3d9a4), Rotate({50, 14}, c, 50), Hex(0x1976d2)));
  // Gloss turns the ellipse only about its own centre, so the centre is first carried to the
  // turned handle by Rotate.
  Gloss(d, handle, Rotate({47, 78}, c, 50), 1.4f, 14, 50, 0.5f);
  return d;
}

// [SECTION] Sweets and garden: ice cream, popsicle, strawberry, sunflower, ornament

Drawing IceCream() {
  Drawing d{210, 145, {}};
  const Sdf cone = Grow(Polygon({{30, 72}, {70, 72}, {50, 138}}), 1.5f);
  d.Add(cone, Linear({40, 72}, Hex(0xffd28a), {60, 130}, Hex(0xd9913f)));
  for (int i = -4; i <= 4; ++i) {
    const float x = 50 + static_cast<float>(i) * 8.0f;
    // The waffle lines run well past the cone and are cut to it. The two mirrored sets cross each
    // other, and the scoops added later hide their upper ends.
    d.Add(Intersect(cone, Capsule({x - 22, 70}, {x + 22, 140}, 0.8f)), Hex(0xa0612a), 0.6f);
    d.Add(Intersect(cone, Capsule({x + 22, 70}, {x - 22, 140}, 0.8f)), Hex(0xa0612a), 0.6f);
  }
  const Sdf low = SmoothUnion({Circle({50, 60}, 23), Circle({32, 72}, 7), Circle({44, 76}, 7),
                               Circle({57, 76}, 7), Circle({69, 72}, 7)},
                              4);
  d.Add(low, Radial({42, 52}, 34, Hex(0xffd6e7), Hex(0xec407a)));
  const Sdf top = SmoothUnion(
      {Circle({50, 36}, 19), Circle({36, 46}, 6), Circle({50, 50}, 6), Circle({64, 46}, 6)}, 4);
  d.Add(top, Radial({44, 28}, 30, Hex(0xdcfff4), Hex(0x26a69a)));
  const Rgba sprinkles[] = {Hex(0xff5252), Hex(0xffeb3b), Hex(0x7c4dff), Hex(0xffffff),
                            Hex(0x40c4ff)};
  // A fixed seed gives the same sprinkles on every run. Changing the count keeps the earlier ones
  // in place, but another draw inside the loop moves all that follow.
  Lcg random(7);
  for (int i = 0; i < 11; ++i) {
    // Braces evaluate from left to right, so x is drawn before y; as arguments of an ordinary call
    // the order would not be fixed.
    const V2 at{random.Range(36, 64), random.Range(26, 46)};
    const float a = random.Range(0, 180);
    // The positions stay inside the scoop, and the clipping trims a sprinkle whose end would cross
    // its edge.
    d.Add(Intersect(top, Turn(Capsule({at.x - 2, at.y}, {at.x + 2, at.y}, 0.9f), at, a)),
          sprinkles[i % 5]);
  }
  d.Add(Curve({55, 14}, {58, 6}, {64, 4}, 1), Hex(0x558b2f));
  d.Add(Circle({54, 17}, 6.5f), Radial({52, 15}, 7, Hex(0xff8a80), Hex(0xc62828)));
  d.Add(Circle({52, 15}, 1.6f), kWhite, 0.8f);
  Gloss(d, low, {40, 54}, 6, 3, -30, 0.5f);
  return d;
}

Drawing Popsicle() {
  Drawing d{190, 150, {}};
  // The stick starts at y 102, and the bar painted over it hides its top.
  d.Add(Box({50, 124}, 7, 22, 7), Linear({43, 124}, Hex(0xffe7c2), {57, 124}, Hex(0xd39e5a)));
  // The bite is a circle centred just outside the bar's rounded corner. The corner has radius 28
  // about 53, 38 and the bite's centre is 34.8 away, so its radius of 11 cuts about 4.2 units
  // deep.
  const Sdf bar = Subtract(Box({50, 60}, 31, 50, 28), Circle({80, 16}, 11));
  const Sdf body =
      SmoothUnion({bar, Capsule({32, 100}, {32, 110}, 3.5f), Capsule({60, 100}, {60, 106}, 3)}, 3);
  d.Add(body, Linear({50, 10}, Hex(0xff9ec4), {50, 110}, Hex(0xd81b60)));
  // The two bands are thin tints over the body's gradient, one lighter and one darker, so the
  // shading still shows through them.
  d.Add(Intersect(body, Box({50, 40}, 40, 9)), Hex(0xffffff), 0.35f);
  d.Add(Intersect(body, Box({50, 76}, 40, 7)), Hex(0x880e4f), 0.25f);
  Gloss(d, body, {30, 54}, 4, 30, 0, 0.55f);
  return d;
}

Drawing Strawberry() {
  Drawing d{240, 110, {}};
  const Sdf berry = SmoothUnion({Ellipse({50, 50}, 38, 28), Cone({50, 54}, {50, 100}, 30, 6)}, 12);
  d.Add(berry, Radial({40, 44}, 64, Hex(0xff6b6b), Hex(0xb3001b)));
  for (int row = 0; row < 6; ++row) {
    for (int col = -3; col <= 3; ++col) {
      // Odd rows shift by half a step, so the seeds stand in a staggered pattern.
      const V2 at{50 + static_cast<float>(col) * 10.0f + static_cast<float>(row % 2) * 5.0f,
                  40 + static_cast<float>(row) * 10.0f};
      // The berry's distance function serves as a point test: a seed is kept only when its centre
      // is at least 4 units inside, so none touches the edge. The grid can be wider than the berry
      // for that reason.
      if (berry(at) > -4) continue;
      d.Add(Turn(Ellipse(at, 1.3f, 2.2f), at, static_cast<float>(col) * 8.0f), Hex(0xffe082));
    }
  }
  const Rgba leaf = Hex(0x43a047);
  for (int i = 0; i < 5; ++i) {
    const float a = -60 + static_cast<float>(i) * 30.0f;
    // The leaves turn about 50, 26, a point near their lower end, so they fan out from one spot
    // from -60 to 60 degrees. They follow the seeds in order to cover any that lie beneath.
    d.Add(Turn(Ellipse({50, 16}, 6, 13), {50, 26}, a),
          Linear({50, 4}, Hex(0x81c784), {50, 26}, leaf));
  }
  d.Add(Capsule({50, 18}, {54, 4}, 2.2f), Hex(0x2e7d32));
  Gloss(d, berry, {34, 42}, 5, 10, 30, 0.45f);
  return d;
}

Drawing Sunflower() {
  Drawing d{230, 145, {}};
  const V2 c{50, 48};
  d.Add(Capsule({50, 70}, {52, 140}, 3.2f),
        Linear({46, 100}, Hex(0x7cb342), {56, 100}, Hex(0x33691e)));
  d.Add(Turn(Ellipse({66, 112}, 14, 6), {66, 112}, -30),
        Linear({54, 112}, Hex(0x9ccc65), {80, 112}, Hex(0x558b2f)));
  d.Add(Turn(Ellipse({36, 100}, 13, 5.5f), {36, 100}, 30),
        Linear({24, 100}, Hex(0x558b2f), {50, 100}, Hex(0x9ccc65)));
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 14; ++i) {
      // Petals stand 360 / 14, about 25.7 degrees apart. The second ring is turned by half of
      // that, so its shorter petals, painted on top, fill the gaps of the first.
      const float a =
          static_cast<float>(i) * (360.0f / 14) + static_cast<float>(ring) * (180.0f / 14);
      const float r = ring == 0 ? 30 : 27;
      const Rgba tip = ring == 0 ? Hex(0xffb300) : Hex(0xffd54f);
      const Sdf petal = Turn(Ellipse({c.x, c.y - r}, 7, 17), c, a);
      d.Add(petal, Radial(c, 46, Hex(0xfff176), tip));
    }
  }
  const Sdf disc = Circle(c, 19);
  d.Add(disc, Radial({46, 44}, 22, Hex(0x8d6e63), Hex(0x3e2723)));
  for (int i = 1; i < 70; ++i) {
    // The square root spreads the dots evenly, as each one then adds the same area. With a turn of
    // about 137.5 degrees between neighbours they do not line up in spokes.
    const float r = 2.2f * std::sqrt(static_cast<float>(i));
    const float a = static_cast<float>(i) * 2.39996f;
    // This ends the loop, not the bound of 70: 2.2 * sqrt(60) is 17.04, so 59 dots are drawn. They
    // are not clipped, and the limit keeps them inside the disc of radius 19.
    if (r > 17) break;
    d.Add(Circle({c.x + r * std::cos(a), c.y + r * std::sin(a)}, 0.9f), Hex(0xffcc80), 0.55f);
  }
  return d;
}

Drawing Ornament() {
  Drawing d{220, 120, {}};
  d.Add(Outline(Circle({50, 13}, 6), 1.4f), Hex(0xd4a017));
  const Sdf cap = Box({50, 27}, 10, 6, 1.5f);
  d.Add(cap, Linear({40, 27}, Hex(0xfff59d), {60, 27}, Hex(0xc79100)));
  const Sdf ball = Circle({50, 72}, 40);
  d.Add(ball, Radial({36, 56}, 62, Hex(0xff8a80), Hex(0xb71c1c)));
  d.Add(Intersect(ball, Box({50, 72}, 50, 5)),
        Linear({50, 67}, Hex(0xffe082), {50, 77}, Hex(0xf9a825)));
  for (int i = 0; i < 9; ++i) {
    const float x = 14 + static_cast<float>(i) * 9.0f;
    // Stars and dots run in straight rows across the ball, the dots half a step to the right.
    // Clipping cuts those at the ends, as if the rows went on round the back.
    d.Add(Intersect(ball, Star({x, 56}, 3.6f, 1.5f, 5)), kWhite, 0.9f);
    d.Add(Intersect(ball, Circle({x + 4.5f, 88}, 2.2f)), Hex(0xffffff), 0.8f);
  }
  Gloss(d, ball, {32, 50}, 9, 16, 35, 0.45f);
  return d;
}

// [SECTION] Lettering: FUN, YUMMY

// The cap height at which `text` is at most `width` units wide, and no taller than `cap`.
float FitCap(const Font& font, const std::string& text, float spacing, float width, float cap) {
  // Measures the text at a cap height of 10 and scales, as width grows in proportion. With a limit
  // of 76 a probe 30 wide gives 25.3, and one 20 wide gives 38, which cap then lowers to 34. The
  // text must have some width, and spacing must match the one used for the final word.
  const SetWord probe = font.Set(text, {0, 0}, 10, spacing);
  return std::min(cap, 10 * width / (probe.right - probe.left));
}

// Letters with a dark rim, a deeper copy behind for depth, and a gloss over their top half.
void Letters(Drawing& d, const SetWord& word, const std::vector<Rgba>& colours, float rim,
             Rgba rimColour, const std::vector<float>& tilts) {
  // Rims and depth copies of all letters are added before the first face, so a wide rim never
  // covers the letter next to it. Both loops must turn a letter by the same angle. Colours and
  // tilts repeat in turn and must not be empty.
  for (size_t i = 0; i < word.letters.size(); ++i) {
    const Sdf letter = Turn(word.letters[i], word.centres[i], tilts[i % tilts.size()]);
    d.Add(Moved(Grow(letter, rim), {0.8f, 2.0f}), rimColour);
    d.Add(Grow(letter, rim), rimColour);
  }
  for (size_t i = 0; i < word.letters.size(); ++i) {
    const Sdf letter = Turn(word.letters[i], word.centres[i], tilts[i % tilts.size()]);
    const Rgba c = colours[i % colours.size()];
    d.Add(letter, Linear({0, word.top}, Mix(c, kWhite, 0.35f), {0, word.bottom}, c));
    // The box is centred on the top of the word, so its lower half is what shows: on letters 20
    // units tall the gloss covers the upper 6.
    d.Add(Intersect(letter, Box({50, word.top}, 60, (word.bottom - word.top) * 0.3f)), kWhite,
          0.3f);
  }
}

Drawing Fun(const Font& font) {
  Drawing d{320, 62, {}};
  // The width limit of 76 out of 100 leaves room for the rim, the tilt of the letters and the two
  // small stars. The spacing is passed twice and has to be equal in both places.
  const SetWord word = font.Set("FUN", {50, 31}, FitCap(font, "FUN", 0.06f, 76, 34), 0.06f);
  Letters(d, word, {Hex(0xff4d6d), Hex(0xffc21a), Hex(0x1fc8db)}, 2.6f, Hex(0x3a1772), {-8, 4, -4});
  d.Add(Star({8, 12}, 5, 2, 5, 10), Hex(0xffd54f));
  d.Add(Star({93, 50}, 4, 1.6f, 5, -10), Hex(0xff80ab));
  return d;
}

Drawing Yummy(const Font& font) {
  Drawing d{350, 48, {}};
  const std::vector<float> tilts = {-6, 3, -2, 4, -5};
  const SetWord word = font.Set("YUMMY", {50, 22}, FitCap(font, "YUMMY", 0.02f, 78, 26), 0.02f);
  Letters(d, word, {Hex(0xff6fb5), Hex(0xff4f9a), Hex(0xf72585), Hex(0xff4f9a), Hex(0xff6fb5)},
          2.1f, Hex(0x5b2a1a), tilts);
  // Chocolate dripping from the stems of the two Ys, tilted with their letters.
  for (const size_t i : {size_t{0}, size_t{4}}) {
    const V2 stem{word.centres[i].x, word.bottom};
    const Sdf drip = Union({Cone({stem.x, stem.y - 2}, {stem.x, stem.y + 4}, 2.2f, 1.5f),
                            Circle({stem.x, stem.y + 4.6f}, 2.0f)});
    // Turned about the letter's centre and not its own, so that it stays attached to the tilted
    // stem.
    d.Add(Turn(drip, word.centres[i], tilts[i]), Hex(0x5b2a1a));
  }
  return d;
}

}  // namespace

// [SECTION] The catalogue

std::vector<StickerArt> DrawStickers(const Font& font) {
  struct Entry {
    StickerRef id;
    Drawing drawing;
  };
  // The order here is the order of the result, and PlacedPicture::art is an index into it. An
  // index is therefore good only for the list it was taken from.
  std::vector<Entry> entries;
  entries.push_back({StickerRef::AIRPLANE, Airplane()});
  entries.push_back({StickerRef::BALLOON_BLUE, BalloonBlue()});
  entries.push_back({StickerRef::BALLOON_PINK, BalloonPink()});
  entries.push_back({StickerRef::BASKETBALL, Basketball()});
  entries.push_back({StickerRef::BRAIN, Brain()});
  entries.push_back({StickerRef::BRUSH, Brush()});
  entries.push_back({StickerRef::CLOUD, Cloud()});
  entries.push_back({StickerRef::CREAM, Cream(font)});
  entries.push_back({StickerRef::CROWN, Crown()});
  entries.push_back({StickerRef::FUN, Fun(font)});
  entries.push_back({StickerRef::ICE_CREAM, IceCream()});
  entries.push_back({StickerRef::LANDSCAPE, Landscape()});
  entries.push_back({StickerRef::LIPSTICK, Lipstick()});
  entries.push_back({StickerRef::MIRROR, Mirror()});
  entries.push_back({StickerRef::ORNAMENT, Ornament()});
  entries.push_back({StickerRef::POPSICLE, Popsicle()});
  entries.push_back({StickerRef::STARS, Stars()});
  entries.push_back({StickerRef::STRAWBERRY, Strawberry()});
  entries.push_back({StickerRef::SUN, Sun()});
  entries.push_back({StickerRef::SUNFLOWER, Sunflower()});
  entries.push_back({StickerRef::YUMMY, Yummy(font)});

  std::vector<StickerArt> art;
  for (const Entry& entry : entries) {
    const int id = static_cast<int>(entry.id);
    // Each id listed above needs a name here, since the result is dereferenced directly. The name
    // is also the file name, so two ids must not share one.
    std::string name(*game::StickerRefName(id));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
      // The cast to unsigned char is needed because std::tolower is undefined for negative values,
      // which a plain char can hold.
      return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    // The lowercased name makes the path, so a name of ICE_CREAM gives stickers/ice_cream.png.
    // Fitting, shadow and border all happen in this call.
    art.push_back({id, "stickers/" + name + ".png", Render(entry.drawing)});
  }
  return art;
}

}  // namespace tools
