/*
 * Paints a magazine page and its transparency mask from a PageLayout, as fills stacked on a Canvas
 * where later ones cover earlier ones. DrawPage fixes the order: paper, masthead, picture blocks,
 * text, photos, placed blocks, footer. One Lcg seeded from the layout goes by reference through
 * the text and photo helpers, so a draw added in one of them shifts everything drawn after it.
 * Mask has its own generator and leaves that sequence alone.
 */
#include "tools/generate_assets/PageArt.h"

namespace tools {

namespace {

// A fixed grain in flecks of 4 pixels, so flat paper does not look synthetic (and the page
// still compresses well).
float Grain(V2 p) {
  // Truncation gives the pixels of a fleck one cell: x from 8 up to 12 falls in cell 2. The casts
  // need coordinates that are not negative, and the unsigned arithmetic lets the hash wrap.
  const auto x = static_cast<uint32_t>(p.x / 4), y = static_cast<uint32_t>(p.y / 4);
  uint32_t h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

Paint Paper(Rgba base) {
  return [base](V2 p) {
    // The grain moves the three channels together by at most 0.0125 either way, so flecks differ
    // in brightness and not in tint. The shade falls from 1 at the top to 0.95 at the foot.
    const float g = (Grain(p) - 0.5f) * 0.025f;
    const float shade = 1.0f - 0.05f * (p.y / kPageHeight);
    return Rgba{(base.r + g) * shade, (base.g + g) * shade, (base.b + g) * shade, 1};
  };
}

// Box takes a centre and half sizes: a rectangle at 18, 16 of 476 by 78 becomes centre 256, 55
// with halves 238 and 39.
Sdf Rect(const PageRect& r, float radius = 0) {
  return Box({r.x + r.w / 2, r.y + r.h / 2}, r.w / 2, r.h / 2, radius);
}

void Masthead(Canvas& page, const PageLayout& layout, const Font& font) {
  const PageRect band{18, 16, kPageWidth - 36.0f, 78};
  page.Fill(Rect(band, 8), Linear({0, band.y}, layout.accent, {0, band.y + band.h},
                                  Mix(layout.accent, Hex(0x000000), 0.2f)));
  const SetWord title = font.Set(layout.title, {kPageWidth / 2.0f, 50}, 34, 0.04f);
  // All shadows go down before the first white letter, so none falls across a neighbour's face.
  for (const Sdf& letter : title.letters)
    page.Fill(Moved(letter, {2, 3}), Solid(Hex(0x000000, 0.25f)));
  for (const Sdf& letter : title.letters) page.Fill(letter, Solid(Hex(0xffffff)));
  const SetWord kicker = font.Set(layout.kicker, {kPageWidth / 2.0f, 80}, 8, 0.15f);
  for (const Sdf& letter : kicker.letters) page.Fill(letter, Solid(Hex(0xffffff, 0.9f)));
  page.Fill(Box({kPageWidth / 2.0f, 102}, kPageWidth / 2.0f - 18, 1.2f), Solid(layout.accent2));
}

// Grey lines of body text in justified paragraphs.
void TextLines(Canvas& page, const PageRect& area, Lcg& random, float top) {
  constexpr float kLineStep = 11;
  constexpr float kLineHalf = 2.3f;
  int lineInParagraph = 0;
  // Counts the full lines before the short closing one, so 3 gives paragraphs of four lines. It is
  // drawn once per call and holds for the whole area.
  const int paragraphLength = 3 + static_cast<int>(random.Next() * 4);
  for (float y = top; y + kLineStep <= area.y + area.h; y += kLineStep) {
    const bool last = lineInParagraph == paragraphLength;
    const float length =
        last ? area.w * random.Range(0.3f, 0.7f) : area.w * random.Range(0.9f, 1.0f);
    const float grey = random.Range(0.62f, 0.72f);
    page.Fill(Capsule({area.x + kLineHalf, y}, {area.x + length - kLineHalf, y}, kLineHalf),
              Solid({grey, grey, grey, 1}));
    lineInParagraph = last ? 0 : lineInParagraph + 1;
    // This comes on top of the loop's own step, so the next paragraph starts 16.5 pixels lower.
    if (last) y += kLineStep * 0.5f;
  }
}

void TextModule(Canvas& page, const PageRect& area, const std::string& headline,
                const PageLayout& layout, const Font& font, Lcg& random) {
  float top = area.y + 6;
  // Lower modules get text only, and no random number is spent on a bar. At exactly 48 the text
  // starts 34 pixels down and one line still fits.
  if (area.h >= 48) {
    const PageRect bar{area.x, area.y + 2, area.w * random.Range(0.7f, 1.0f), 20};
    page.Fill(Rect(bar, 3), Solid(layout.accent2));
    // Set at the origin only to measure it. Words are placed by their centre, so half the width is
    // needed to start the text 8 pixels inside the bar.
    const SetWord word = font.Set(headline, {0, 0}, 9, 0.12f);
    const float width = word.right - word.left;
    const V2 at{bar.x + 8 + width / 2, bar.y + bar.h / 2};
    const SetWord placed = font.Set(headline, at, 9, 0.12f);
    for (const Sdf& letter : placed.letters) page.Fill(letter, Solid(Hex(0xffffff)));
    top = bar.y + bar.h + 12;
  }
  TextLines(page, area, random, top);
}

void Photo(Canvas& page, const PageRect& r, const PageLayout& layout, Lcg& random) {
  page.Fill(Moved(Rect(r, 2), {2, 3}), Solid(Hex(0x000000, 0.18f)));
  page.Fill(Rect(r, 2), Solid(Hex(0xffffff)));
  const PageRect inner{r.x + 6, r.y + 6, r.w - 12, r.h - 12};
  const Sdf frame = Rect(inner);
  page.Fill(frame, Linear({0, inner.y}, Mix(layout.accent2, Hex(0xffffff), 0.55f),
                          {0, inner.y + inner.h}, Mix(layout.accent, Hex(0xffffff), 0.3f)));
  const V2 sun{inner.x + inner.w * random.Range(0.6f, 0.85f), inner.y + inner.h * 0.3f};
  page.Fill(Intersect(frame, Circle(sun, inner.h * 0.16f)), Solid(Hex(0xfff3c4)));
  // Both hills are centred below the frame and clipped to it; the first shows 0.45 - 0.15 = 0.3 of
  // the frame's height.
  const float base = inner.y + inner.h;
  page.Fill(Intersect(frame, Ellipse({inner.x + inner.w * 0.3f, base + inner.h * 0.15f},
                                     inner.w * 0.5f, inner.h * 0.45f)),
            Solid(Mix(layout.accent, Hex(0x000000), 0.15f)));
  page.Fill(Intersect(frame, Ellipse({inner.x + inner.w * 0.85f, base + inner.h * 0.25f},
                                     inner.w * 0.45f, inner.h * 0.45f)),
            Solid(Mix(layout.accent2, Hex(0x000000), 0.25f)));
  // The caption line lies outside r and reaches 11 pixels below it, room the layout has to leave
  // free.
  page.Fill(Capsule({r.x + 8, r.y + r.h + 9}, {r.x + r.w * 0.6f, r.y + r.h + 9}, 2),
            Solid(Hex(0x9e9e9e)));
}

void Footer(Canvas& page, const PageLayout& layout, const Font& font) {
  page.Fill(Box({kPageWidth / 2.0f, 726}, kPageWidth / 2.0f - 28, 0.8f), Solid(Hex(0xb0a8b9)));
  // Even numbers stand at the left and odd ones at the right: page 4 at x 40, page 5 at x 472.
  const float x = layout.number % 2 == 0 ? 40.0f : kPageWidth - 40.0f;
  const SetWord number = font.Set(std::to_string(layout.number), {x, 739}, 8);
  for (const Sdf& letter : number.letters) page.Fill(letter, Solid(Hex(0x6d6477)));
}

// Rounded corners all round, and a ragged edge where the page was torn from the magazine.
Canvas Mask(const PageLayout& layout) {
  // Half the page's resolution: the edge is soft anyway, and the game inflates a quarter as much.
  Canvas mask(kPageWidth / 2, kPageHeight / 2, 0.5f);
  Lcg random(layout.seed * 31 + 5);
  // One depth every 8 pixels, 96 in all. At y 752 f is 94, so tear[i + 1] reads the last entry,
  // 95.
  std::vector<float> tear(kPageHeight / 8 + 2);
  for (float& t : tear) t = random.Range(0, 7);
  const Sdf sheet = Box({kPageWidth / 2.0f, kPageHeight / 2.0f}, kPageWidth / 2.0f - 1.5f,
                        kPageHeight / 2.0f - 1.5f, 16);
  const bool left = layout.b_tornLeft;
  // Negative on the side that is kept. The torn strip is 3 plus 0 to 7 pixels deep, give or take
  // 1.5 from the sine.
  const Sdf torn = [tear, left](V2 p) {
    const float f = p.y / 8;
    const size_t i = std::min(static_cast<size_t>(f), tear.size() - 2);
    const float edge =
        3 + Lerp(tear[i], tear[i + 1], f - static_cast<float>(i)) + 1.5f * std::sin(p.y * 0.05f);
    return left ? edge - p.x : p.x - (kPageWidth - edge);
  };
  mask.Fill(Intersect(sheet, torn), Solid(Hex(0xffffff)));
  return mask;
}

}  // namespace

PageArt DrawPage(const PageLayout& layout, const Font& font) {
  Canvas page(kPageWidth, kPageHeight);
  Lcg random(layout.seed);
  page.Fill(Box({kPageWidth / 2.0f, kPageHeight / 2.0f}, kPageWidth, kPageHeight),
            Paper(layout.paper));
  Masthead(page, layout, font);
  // Colours and headlines are reused in turn, so blockColours must not be empty when there are
  // blocks of either kind, nor headlines when there are text modules.
  for (size_t i = 0; i < layout.pictureBlocks.size(); ++i)
    DrawPictureBlock(page, layout.pictureBlocks[i],
                     layout.blockColours[i % layout.blockColours.size()]);
  for (size_t i = 0; i < layout.textModules.size(); ++i) {
    TextModule(page, layout.textModules[i], layout.headlines[i % layout.headlines.size()], layout,
               font, random);
  }
  for (const PageRect& text : layout.sideTexts) TextLines(page, text, random, text.y + 4);
  for (const PageRect& photo : layout.photos) Photo(page, photo, layout, random);
  for (const PageRect& block : layout.placedBlocks)
    DrawPictureBlock(page, block, layout.blockColours.front());
  Footer(page, layout, font);
  return {std::move(page), Mask(layout)};
}

}  // namespace tools
