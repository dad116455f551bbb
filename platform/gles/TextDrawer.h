// Lays text out in glyphs of the atlas and adds them to the quad batch: a label's rich-text
// runs inside its rectangle (words wrapped at its width, lines placed by its alignment), or
// one plain line from a baseline for the debug panel. Bold runs thicken the outline.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "platform/gles/DamageTracker.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/QuadBatch.h"

namespace platform::gles {

class TextDrawer {
 public:
  TextDrawer(GlyphAtlas& atlas, QuadBatch& batch) : atlas_(atlas), batch_(batch) {}

  // `pixelsPerUnit` turns the runs' sizes (canvas units) into screen pixels. `bestFit`: lines
  // are not wrapped, and all are drawn smaller where the longest is wider than the rectangle.
  void DrawRuns(const std::vector<engine::TextRun>& runs, engine::Rect rect,
                engine::TextAnchor alignment, float pixelsPerUnit, bool bestFit = false);
  // The pixels DrawRuns would cover with the same arguments.
  void AddBounds(const std::vector<engine::TextRun>& runs, engine::Rect rect,
                 engine::TextAnchor alignment, float pixelsPerUnit, PixelBounds& bounds,
                 bool bestFit = false);
  void DrawLine(std::string_view text, engine::Vector2 baseline, float pixelSize,
                engine::Color color);

 private:
  struct Placed {
    int glyph;  // index into glyphs_ of this layout
    float x;    // pen position on the line, pixels
    float pixelSize;
    uint32_t rgba;
    bool bold;
  };
  struct Line {
    size_t first = 0, end = 0;  // placed_ indices
    float width = 0;
    float pixelSize = 0;  // the largest on the line
  };

  // Hands `each` every glyph laid out last, with its line's origin and baseline in `rect`.
  template <class Each>
  void ForEachGlyph(engine::Rect rect, engine::TextAnchor alignment, Each each);
  // Lays the runs out for `rect`: wrapped at its width, or (bestFit) unwrapped and drawn smaller
  // where the longest line is wider.
  void LayoutIn(const std::vector<engine::TextRun>& runs, engine::Rect rect, float pixelsPerUnit,
                bool bestFit);
  void Layout(const std::vector<engine::TextRun>& runs, float maxWidth, float pixelsPerUnit);
  void Wrap(size_t breakAt);
  void EndLine();
  // The glyph's quad on the screen; false for a glyph that draws nothing.
  bool QuadOf(const Placed& placed, float originX, float baseline, float& x0, float& y0, float& x1,
              float& y1) const;
  void Emit(const Placed& placed, float originX, float baseline);
  // Draws what follows from the glyph sheet's texture.
  void UseSheet();

  GlyphAtlas& atlas_;
  int sheetHeight_ = 0;  // the glyph sheet's rows when its texture was last used
  QuadBatch& batch_;
  std::vector<const GlyphAtlas::Glyph*> glyphs_;  // capacity kept between labels
  std::vector<Placed> placed_;
  std::vector<Line> lines_;
  float penX_ = 0;
  size_t breakAt_ = 0;  // index of the last space on the line, or 0 for none yet
  bool hasBreak_ = false;
};

}  // namespace platform::gles
