// The small rich-text tag set of UI labels, parsed into runs of one style each that the
// renderer draws one after another: <b>…</b>, <color=#RRGGBB> or <color=#RRGGBBAA>…</color>
// and <size=N>…</size>, nested freely; a closing tag closes the latest open tag of its own
// kind. Anything else in angle brackets — an unknown tag, a malformed colour, a closing tag
// with nothing of its kind open — is shown as it is written. A tag left open runs to the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  float size = 0;  // the label's font size, or that of the innermost <size>
  bool bold = false;

  bool operator==(const TextRun&) const = default;
};

// Replaces `runs` with the runs of `source`. A <color> sets red, green and blue and multiplies
// the label's alpha by its own, so a label faded out hides its coloured words too. Neighbouring
// runs of the same style are merged; empty ones are dropped.
void ParseRichText(std::string_view source, Color labelColor, float labelSize,
                   std::vector<TextRun>& runs);

}  // namespace engine
