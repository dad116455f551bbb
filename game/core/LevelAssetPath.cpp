/*
 * Checks a name from a level file step by step, from its text to its place on disk, and returns at
 * the first step it fails. Links and ".." are resolved before the containment check, because that
 * check compares path components and knows nothing of either.
 */
#include "game/core/LevelAssetPath.h"

#include <algorithm>

namespace game {

namespace {

LevelAssetPath Refuse(const std::string& name, const std::string& why) {
  return LevelAssetPath{{}, "\"" + name + "\" " + why};
}

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Compares whole components: with the root /srv/assets, the path /srv/assets2/a.png is refused at
// "assets2", where a plain string prefix would match.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  auto r = root.begin();
  auto c = candidate.begin();
  for (; r != root.end(); ++r, ++c) {
    if (c == candidate.end() || *r != *c) return false;
  }
  return true;
}

}  // namespace

LevelAssetPath LevelAssetPath::Resolve(const std::filesystem::path& assetsRoot,
                                       const std::string& name) {
  if (name.empty()) return LevelAssetPath{{}, "is an empty path"};
  // The operating system would stop reading a path at a NUL, after the checks below ran on
  // the whole of it.
  if (HasControlCharacter(name)) return Refuse(name, "contains a control character");
  const std::filesystem::path relative(name);
  if (relative.has_root_name() || relative.has_root_directory()) {
    return Refuse(name, "is an absolute path; name files relative to the assets folder");
  }
  // weakly_canonical accepts a file that does not exist, so a missing file passes here and is left
  // for the caller to report.
  std::error_code error;
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(assetsRoot / relative, error);
  if (error) return Refuse(name, "cannot be resolved (" + error.message() + ")");
  if (!IsInside(assetsRoot, resolved)) return Refuse(name, "leaves the assets folder");
  return LevelAssetPath{resolved, {}};
}

}  // namespace game
