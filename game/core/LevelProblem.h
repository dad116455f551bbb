// One thing wrong with level data, as a level author reads it: "FILE: FIELD: what is wrong".
// The loader and the sequence check produce them; `scrapbook levels check` and the game print
// them, one line each.
#pragma once

#include <string>
#include <vector>

namespace game {

struct LevelProblem {
  enum class Severity { Error, Warning };

  std::string file;   // relative to the assets folder, e.g. "levels/level1.json"
  std::string field;  // e.g. "pages[0].stickers[2].sticker", or "line 3, column 14"
  std::string what;
  Severity severity = Severity::Error;

  bool IsError() const { return severity == Severity::Error; }
  // Always a single line: control characters that came from the data are escaped.
  std::string Line() const;
};

using LevelProblems = std::vector<LevelProblem>;

bool HasErrors(const LevelProblems& problems);

}  // namespace game
