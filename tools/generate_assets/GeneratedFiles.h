// What generate_assets writes into an assets folder, and what it keeps. The folder's record,
// generated.json, holds a digest of every file as the tool last wrote it: a file the tool
// would write is written only when it is not there yet or still has that digest, so a file the
// tool did not write, or one an author changed since (a picture added to a level, a seventh
// level in the index), is kept, and said so; --force writes over them all.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tools {

class GeneratedFiles {
 public:
  static constexpr const char* kRecordFile = "generated.json";

  GeneratedFiles(std::filesystem::path folder, bool b_force);

  // Writes `bytes` to `file` (relative to the folder), or keeps what is there; false when the
  // file cannot be written (said on stderr).
  bool Write(const std::string& file, const std::string& bytes);
  // Writes the record: the digests of what was written, and of what was kept as it was then.
  bool Save() const;

  // What was kept and why: "levels/level1.json: changed since generate_assets wrote it".
  const std::vector<std::string>& kept() const { return kept_; }
  size_t written() const { return written_; }

 private:
  std::filesystem::path folder_;
  bool b_force_;
  std::map<std::string, std::string> digests_;  // file -> digest as the tool wrote it
  std::vector<std::string> kept_;
  size_t written_ = 0;
};

// A digest of a file's bytes: 64-bit FNV-1a, in hex. It tells a change, not a forgery.
std::string Digest(const std::string& bytes);

}  // namespace tools
