/*
 * Turns canvas units into screen pixels, fills one backing rectangle, then writes the title and
 * the overlay's lines over it from the top down, with y measured up from the bottom of the screen.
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

}  // namespace

bool DebugPanel::Draw(const engine::PublisherDebugOverlay& overlay, int screenWidth,
                      int screenHeight, float scale) {
  if (overlay.hidden()) return false;
  // At scale 0.25 the font would be 6 pixels, so the floor of 11 applies.
  const float fontPixels = std::max(kMinimumFontPixels, kFontSize * scale);
  // Follows the final font size, so the floor spreads the lines too: 11 pixels gives about 15.6.
  const float lineHeight = fontPixels * kLineHeight / kFontSize;
  const float margin = kMargin * scale, padding = kPadding * scale;
  // The extra line is the title.
  const float lines = static_cast<float>(overlay.lines().size() + 1);
  // Below 808 canvas units of screen width (760 plus two margins of 24) the panel shrinks to keep
  // both margins.
  const float width = std::min(kWidth * scale, static_cast<float>(screenWidth) - 2 * margin);
  const float height = lines * lineHeight + 2 * padding;
  const float top = static_cast<float>(screenHeight) - margin;
  images_.Fill({margin, top - height, width, height}, kPanelColor);
  float baseline = top - padding - fontPixels;
  text_.DrawLine(kTitle, {margin + padding, baseline}, fontPixels, kTitleColor);
  for (const std::string& line : overlay.lines()) {
    baseline -= lineHeight;
    text_.DrawLine(line, {margin + padding, baseline}, fontPixels, kLineColor);
  }
  return true;
}

}  // namespace platform::gles
