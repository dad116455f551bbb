// A UI text label (UTF-8) with rich-text tags (see RichText.h): the tutorial's boxes, the
// balloon that types its dialogue and the currency counters. The renderer draws runs(), laid
// out in the label's rectangle by `alignment`; Rebuild() asks it to rebuild the label's
// geometry at once rather than when it next notices a change.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public ComponentOf<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;  // off: tags are shown as written
  // A line too long for the rectangle's width is drawn smaller, to fit it, instead of being
  // wrapped or running past it: a counter's amount, however many digits it has.
  bool bestFit = false;

  // The text in runs of one style, parsed again only when the text, colour, size or the
  // rich-text switch changed since the last call.
  const std::vector<TextRun>& runs() const;

  // Parses now and raises the rebuild request, which the renderer clears once it has rebuilt.
  void Rebuild();
  bool rebuildRequested() const { return rebuildRequested_; }
  void ClearRebuildRequest() { rebuildRequested_ = false; }

 private:
  struct Parsed {
    std::string text;
    Color color;
    float fontSize = 0;
    bool supportRichText = true;
    bool valid = false;
  };

  mutable Parsed parsed_;
  mutable std::vector<TextRun> runs_;
  bool rebuildRequested_ = false;
};

}  // namespace engine
