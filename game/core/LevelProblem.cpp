/*
 * Renders a problem as one printable line, where only a warning gets a severity prefix, and tells
 * whether a list holds any error, so warnings alone don't count.
 */
#include "game/core/LevelProblem.h"

#include <algorithm>

#include "engine/core/OneLine.h"

namespace game {

std::string LevelProblem::Line() const {
  const std::string prefix = severity == Severity::Warning ? "warning: " : "";
  return engine::OneLine(file + ": " + field + ": " + prefix + what);
}

bool HasErrors(const LevelProblems& problems) {
  return std::any_of(problems.begin(), problems.end(),
                     [](const LevelProblem& p) { return p.IsError(); });
}

}  // namespace game
