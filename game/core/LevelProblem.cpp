#include "game/core/LevelProblem.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

// Keeps a message on one line whatever bytes a broken file put into it.
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string LevelProblem::Line() const {
  const std::string prefix = severity == Severity::Warning ? "warning: " : "";
  return OneLine(file + ": " + field + ": " + prefix + what);
}

bool HasErrors(const LevelProblems& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const LevelProblem& p) { return p.IsError(); });
}

}  // namespace game
