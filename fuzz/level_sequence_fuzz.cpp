// Fuzz target: a level folder as `scrapbook levels check` reads it, the level files given one
// after another with a line "---" between them (the index lists them in that order). The
// loader reads each, and the sequence check plays them as one scene would. Besides not
// crashing or hanging: every problem is one line, the exit status is 0 or 1 (the folder is
// always readable), and a clean folder has every level loaded.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/LevelFolderImage.h"
#include "game/core/LevelFolderCheck.h"

namespace {

constexpr size_t kMostLevels = 16;  // more adds nothing the check does not do with fewer
constexpr std::string_view kSeparator = "\n---\n";

std::vector<std::string_view> SplitLevels(std::string_view input) {
  std::vector<std::string_view> levels;
  while (levels.size() + 1 < kMostLevels) {
    const size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    levels.push_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  levels.push_back(input);
  return levels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::LevelFolderImage image;
  const std::vector<std::string_view> levels =
      SplitLevels(std::string_view(reinterpret_cast<const char*>(data), size));
  image.WriteLevels(levels);
  const game::LevelFolderReport report = game::CheckLevelFolder(image.folder());
  FUZZ_CHECK(report.b_folderReadable);
  FUZZ_CHECK(report.ExitStatus() == 0 || report.ExitStatus() == 1);
  for (const game::LevelProblem& problem : report.problems)
    FUZZ_CHECK(problem.Line().find('\n') == std::string::npos);
  if (report.clean()) FUZZ_CHECK(report.levelCount == levels.size());
  return 0;
}
