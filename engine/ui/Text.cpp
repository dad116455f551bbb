/*
 * Caches the parsed runs beside a copy of the inputs they came from, because the public fields can
 * change without any notice. Alignment is left out, as it does not affect the runs.
 */
#include "engine/ui/Text.h"

namespace engine {

const std::vector<TextRun>& Text::runs() const {
  if (parsed_.valid && parsed_.text == text && parsed_.color == color &&
      parsed_.fontSize == fontSize && parsed_.supportRichText == supportRichText)
    return runs_;
  if (supportRichText) {
    ParseRichText(text, color, fontSize, runs_);
  } else {
    runs_.clear();
    if (!text.empty()) runs_.push_back({text, color, fontSize, false});
  }
  parsed_ = {text, color, fontSize, supportRichText, true};
  return runs_;
}

void Text::Rebuild() {
  runs();
  rebuildRequested_ = true;
}

}  // namespace engine
