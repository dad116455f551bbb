/*
 * Draws the overlay's title and lines over a filled rectangle and tells which pixels that can
 * touch. Draw and Bounds both take their measures from LayoutOf, so a change to the layout reaches
 * both. Bounds does not look at hidden(); Draw does.
 */
#include "platform/gles/DebugPanel.h"

#include <algorithm>

namespace platform::gles {

namespace {

// Canvas units of the 1080 x 1920 reference screen.
constexpr float kMargin = 24;
constexpr float kPadding = 18;
constexpr float kWidth = 760;
constexpr float kLineHeight = 34;
constexpr float kFontSize = 24;
constexpr float kMinimumFontPixels = 11;
const engine::Color kPanelColor{0.08f, 0.07f, 0.12f, 0.82f};
const engine::Color kTitleColor{1.0f, 0.78f, 0.3f, 1};
const engine::Color kLineColor{0.92f, 0.94f, 0.96f, 1};
constexpr const char* kTitle = "Publisher kit";

// The panel's rectangle on the screen, and its font's pixels.
struct Layout {
  float fontPixels, lineHeight, margin, padding, width, height, top;
};

Layout LayoutOf(const engine::PublisherDebugOverlay& overlay, int screenWidth, int screenHeight,
                float scale) {
  Layout l{};
  // Small screens keep the text at 11 pixels or more, and the line height follows the font, not
  // the scale. At scale 0.25 the font would be 6 pixels and becomes 11, with lines about 15.6
  // apart, while margin and padding still shrink.
  l.fontPixels = std::max(kMinimumFontPixels, kFontSize * scale);
  l.lineHeight = l.fontPixels * kLineHeight / kFontSize;
  l.margin = kMargin * scale;
  l.padding = kPadding * scale;
  // One more than the overlay's lines, for the title; an empty overlay still gets a panel one line
  // high.
  const float lines = static_cast<float>(overlay.lines().size() + 1);
  l.width = std::min(kWidth * scale, static_cast<float>(screenWidth) - 2 * l.margin);
  l.height = lines * l.lineHeight + 2 * l.padding;
  l.top = static_cast<float>(screenHeight) - l.margin;
  return l;
}

}  // namespace

PixelRect DebugPanel::Bounds(int screenWidth, int screenHeight,
                             const engine::PublisherDebugOverlay& overlay, float scale) {
  const Layout l = LayoutOf(overlay, screenWidth, screenHeight, scale);
  PixelBounds bounds;
  // Spans the full width of the screen, since Draw does not cut a long line at the panel's right
  // edge.
  bounds.Add(0, l.top - l.height - l.lineHeight);  // a descender below the last baseline
  bounds.Add(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  return bounds.rect(screenWidth, screenHeight);
}

bool DebugPanel::Draw(const engine::PublisherDebugOverlay& overlay, int screenWidth,
                      int screenHeight, float scale) {
  if (overlay.hidden()) return false;
  const Layout layout = LayoutOf(overlay, screenWidth, screenHeight, scale);
  const float fontPixels = layout.fontPixels, lineHeight = layout.lineHeight;
  const float margin = layout.margin, padding = layout.padding;
  const float width = layout.width, height = layout.height, top = layout.top;
  images_.Fill({margin, top - height, width, height}, kPanelColor);
  // The origin is at the bottom left, so the text goes down by subtracting: the title's baseline
  // lies one font size under the padding, and each line one line height lower.
  float baseline = top - padding - fontPixels;
  text_.DrawLine(kTitle, {margin + padding, baseline}, fontPixels, kTitleColor);
  for (const std::string& line : overlay.lines()) {
    baseline -= lineHeight;
    text_.DrawLine(line, {margin + padding, baseline}, fontPixels, kLineColor);
  }
  return true;
}

}  // namespace platform::gles
