/*
 * Lays out styled text as glyph quads from a distance-field atlas and hands them to the quad
 * batch. Layout turns runs into glyphs with x positions relative to their line, and ForEachGlyph
 * then adds the alignment and baselines, so drawing and measuring share one path. The results sit
 * in glyphs_, placed_ and lines_, which the next layout overwrites. glyphs_ holds pointers into
 * the atlas, so they must stay valid while further glyphs are fetched. Atlas metrics are in baked
 * pixels and are scaled by pixel size over kBakeEm.
 */
#include "platform/gles/TextDrawer.h"

#include <algorithm>

namespace platform::gles {

namespace {

constexpr float kBoldEdge = GlyphAtlas::kEdge - 0.07f;  // a little outside the outline
constexpr float kSoftnessPixels = 0.7f;                 // screen pixels of anti-aliased edge

// The next codepoint of UTF-8 `text` at `i`, advancing `i`; a broken sequence reads as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // -1 marks a stray continuation byte (0x80 to 0xBF), which cannot start a character.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return '?';
  // Keeps the lead's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, giving 2, then 130,
  // then 8364 (U+20AC).
  uint32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as a lead.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// Premultiplies and packs with red in the lowest byte, the order Emit unpacks. Colour (1, 0.5, 0)
// at alpha 0.5 gives bytes 128, 64, 0, 128.
uint32_t PackColor(engine::Color c) {
  auto channel = [](float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return channel(c.r * a) | channel(c.g * a) << 8 | channel(c.b * a) << 16 | channel(a) << 24;
}

}  // namespace

template <class Each>
void TextDrawer::ForEachGlyph(engine::Rect rect, engine::TextAnchor alignment, Each each) {
  const float unitLine = atlas_.lineHeight() / GlyphAtlas::kBakeEm;
  float total = 0;
  for (const Line& line : lines_) total += line.pixelSize * unitLine;

  // Relies on the enum running row by row: value 5 gives column 2 and row 1, the right of the
  // middle row.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  // y grows upwards. For the middle row, a rectangle from 0 to 100 with 40 of text starts at 70
  // and ends at 30.
  float top = row == 0   ? rect.yMax()
              : row == 1 ? (rect.yMin() + rect.yMax() + total) * 0.5f
                         : rect.yMin() + total;
  for (const Line& line : lines_) {
    // Negative when the line is wider than the rectangle: centred text then sticks out equally on
    // both sides, right-aligned text on the left.
    float room = rect.xMax() - rect.xMin() - line.width;
    float originX = rect.xMin() + (column == 0 ? 0 : column == 1 ? room * 0.5f : room);
    float baseline = top - line.pixelSize * atlas_.ascent() / GlyphAtlas::kBakeEm;
    for (size_t i = line.first; i < line.end; ++i) each(placed_[i], originX, baseline);
    top -= line.pixelSize * unitLine;
  }
}

// Best fit first lays the text out unwrapped, then repeats at a smaller scale if the widest line
// is too wide: 250 in a width of 200 gives a factor of 0.8. Text that already fits is not
// enlarged.
void TextDrawer::LayoutIn(const std::vector<engine::TextRun>& runs, engine::Rect rect,
                          float pixelsPerUnit, bool bestFit) {
  const float width = rect.xMax() - rect.xMin();
  Layout(runs, bestFit ? 0 : width, pixelsPerUnit);
  if (!bestFit) return;
  float widest = 0;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  if (widest > width && width > 0) Layout(runs, 0, pixelsPerUnit * width / widest);
}

void TextDrawer::DrawRuns(const std::vector<engine::TextRun>& runs, engine::Rect rect,
                          engine::TextAnchor alignment, float pixelsPerUnit, bool bestFit) {
  if (!atlas_.loaded() || runs.empty()) return;
  LayoutIn(runs, rect, pixelsPerUnit, bestFit);
  batch_.Use(atlas_.Texture(), BatchSpace::Screen);
  ForEachGlyph(rect, alignment, [this](const Placed& placed, float originX, float baseline) {
    Emit(placed, originX, baseline);
  });
}

// Uses the same layout and placement as DrawRuns, so the bounds match the quads that would be
// drawn. Glyphs without a quad add nothing.
void TextDrawer::AddBounds(const std::vector<engine::TextRun>& runs, engine::Rect rect,
                           engine::TextAnchor alignment, float pixelsPerUnit, PixelBounds& bounds,
                           bool bestFit) {
  if (!atlas_.loaded() || runs.empty()) return;
  LayoutIn(runs, rect, pixelsPerUnit, bestFit);
  ForEachGlyph(rect, alignment,
               [this, &bounds](const Placed& placed, float originX, float baseline) {
                 float x0, y0, x1, y1;
                 if (!QuadOf(placed, originX, baseline, x0, y0, x1, y1)) return;
                 bounds.Add(x0, y0);
                 bounds.Add(x1, y1);
               });
}

// A single unwrapped line starting at `baseline`. It bypasses lines_, and a newline is looked up
// as a glyph like any other codepoint.
void TextDrawer::DrawLine(std::string_view text, engine::Vector2 baseline, float pixelSize,
                          engine::Color color) {
  if (!atlas_.loaded()) return;
  glyphs_.clear();
  placed_.clear();
  const uint32_t rgba = PackColor(color);
  float x = 0;
  for (size_t i = 0; i < text.size();) {
    const GlyphAtlas::Glyph& glyph = atlas_.Get(NextCodepoint(text, i));
    if (!glyphs_.empty())
      x += atlas_.Kerning(*glyphs_.back(), glyph) * pixelSize / GlyphAtlas::kBakeEm;
    glyphs_.push_back(&glyph);
    placed_.push_back({static_cast<int>(glyphs_.size() - 1), x, pixelSize, rgba, false});
    x += glyph.advance * pixelSize / GlyphAtlas::kBakeEm;
  }
  batch_.Use(atlas_.Texture(), BatchSpace::Screen);
  for (const Placed& placed : placed_) Emit(placed, baseline.x, baseline.y);
}

// [Layout]

void TextDrawer::Layout(const std::vector<engine::TextRun>& runs, float maxWidth,
                        float pixelsPerUnit) {
  glyphs_.clear();
  placed_.clear();
  lines_.clear();
  lines_.push_back({});
  penX_ = 0;
  hasBreak_ = false;
  for (const engine::TextRun& run : runs) {
    const float size = run.size * pixelsPerUnit;
    const uint32_t rgba = PackColor(run.color);
    for (size_t i = 0; i < run.text.size();) {
      uint32_t cp = NextCodepoint(run.text, i);
      if (cp == '\n') {
        EndLine();
        continue;
      }
      const GlyphAtlas::Glyph& glyph = atlas_.Get(cp);
      Line& line = lines_.back();
      // Kerning applies between neighbours on the same line, and only at equal sizes, as one scale
      // has to suit both glyphs.
      if (placed_.size() > line.first) {
        const Placed& before = placed_.back();
        if (before.pixelSize == size)
          penX_ += atlas_.Kerning(*glyphs_[static_cast<size_t>(before.glyph)], glyph) * size /
                   GlyphAtlas::kBakeEm;
      }
      float advance = glyph.advance * size / GlyphAtlas::kBakeEm;
      if (cp == ' ') {
        // The index the space is about to get in placed_. A space does not itself cause a wrap,
        // and a word with no space before it on its line runs past maxWidth.
        breakAt_ = placed_.size();
        hasBreak_ = true;
      } else if (maxWidth > 0 && penX_ + advance > maxWidth && hasBreak_) {
        Wrap(breakAt_);
      }
      glyphs_.push_back(&glyph);
      placed_.push_back({static_cast<int>(glyphs_.size() - 1), penX_, size, rgba, run.bold});
      penX_ += advance;
      // Fetched again because Wrap may have added a line, which makes `line` stale.
      Line& current = lines_.back();
      current.pixelSize = std::max(current.pixelSize, size);
      // Trailing spaces stay out of the width, so they do not shift centred or right-aligned text.
      if (cp != ' ') current.width = penX_;
    }
  }
  EndLine();
  lines_.pop_back();  // EndLine always opens the next one
}

// Ends the line at the space `breakAt` and carries the glyphs after it to a new line.
void TextDrawer::Wrap(size_t breakAt) {
  Line& line = lines_.back();
  line.end = breakAt;
  line.width = 0;
  line.pixelSize = 0;
  // Measured afresh, since the line's width and size so far may include the glyphs that move on.
  for (size_t i = line.first; i < breakAt; ++i) {
    const Placed& p = placed_[i];
    line.width = std::max(line.width, p.x + glyphs_[static_cast<size_t>(p.glyph)]->advance *
                                                p.pixelSize / GlyphAtlas::kBakeEm);
    line.pixelSize = std::max(line.pixelSize, p.pixelSize);
  }
  Line next;
  // The space itself belongs to neither line.
  next.first = breakAt + 1;
  // With nothing after the space yet, the shift is the whole pen position, so the new line starts
  // at 0.
  float shift = next.first < placed_.size() ? placed_[next.first].x : penX_;
  for (size_t i = next.first; i < placed_.size(); ++i) {
    placed_[i].x -= shift;
    next.pixelSize = std::max(next.pixelSize, placed_[i].pixelSize);
    next.width = placed_[i].x + glyphs_[static_cast<size_t>(placed_[i].glyph)]->advance *
                                    placed_[i].pixelSize / GlyphAtlas::kBakeEm;
  }
  penX_ -= shift;
  // A line left without glyphs takes the height of the text carried down. This must come before
  // the push_back, which can invalidate `line`.
  if (line.pixelSize == 0) line.pixelSize = next.pixelSize;
  lines_.push_back(next);
  hasBreak_ = false;
}

// Closes the line at the last placed glyph and opens the next. Unlike in Wrap no index is skipped,
// because a newline is not placed as a glyph.
void TextDrawer::EndLine() {
  Line& line = lines_.back();
  line.end = placed_.size();
  // A blank line takes the height of the one before it, so "a\n\nb" keeps an even spacing.
  if (line.pixelSize == 0 && lines_.size() > 1)
    line.pixelSize = lines_[lines_.size() - 2].pixelSize;
  Line next;
  next.first = placed_.size();
  lines_.push_back(next);
  penX_ = 0;
  hasBreak_ = false;
}

bool TextDrawer::QuadOf(const Placed& placed, float originX, float baseline, float& x0, float& y0,
                        float& x1, float& y1) const {
  const GlyphAtlas::Glyph& glyph = *glyphs_[static_cast<size_t>(placed.glyph)];
  const float scale = placed.pixelSize / GlyphAtlas::kBakeEm;  // screen pixels per atlas pixel
  if (!glyph.visible || scale <= 0) return false;
  x0 = originX + placed.x + glyph.left * scale;
  x1 = originX + placed.x + glyph.right * scale;
  y0 = baseline + glyph.bottom * scale;
  y1 = baseline + glyph.top * scale;
  return true;
}

void TextDrawer::Emit(const Placed& placed, float originX, float baseline) {
  float x0, y0, x1, y1;
  if (!QuadOf(placed, originX, baseline, x0, y0, x1, y1)) return;
  const GlyphAtlas::Glyph& glyph = *glyphs_[static_cast<size_t>(placed.glyph)];
  const float scale = placed.pixelSize / GlyphAtlas::kBakeEm;
  // The edge's half-width in distance units. At half the scale a screen pixel spans twice the
  // distance, so the softness doubles. The lower limit keeps it above zero, which is how the batch
  // shader tells a glyph from a picture.
  const float softness =
      std::clamp(kSoftnessPixels * GlyphAtlas::kDistancePerPixel / scale, 0.01f, 0.45f);
  const float edge = placed.bold ? kBoldEdge : GlyphAtlas::kEdge;
  const auto r = static_cast<uint8_t>(placed.rgba), g = static_cast<uint8_t>(placed.rgba >> 8),
             b = static_cast<uint8_t>(placed.rgba >> 16),
             a = static_cast<uint8_t>(placed.rgba >> 24);
  batch_.Add({x0, y0, 0, glyph.u0, glyph.v0, r, g, b, a, softness, edge},
             {x1, y0, 0, glyph.u1, glyph.v0, r, g, b, a, softness, edge},
             {x0, y1, 0, glyph.u0, glyph.v1, r, g, b, a, softness, edge},
             {x1, y1, 0, glyph.u1, glyph.v1, r, g, b, a, softness, edge});
}

}  // namespace platform::gles
