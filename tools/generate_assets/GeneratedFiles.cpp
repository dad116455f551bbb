/*
 * Guards an author's edits by comparing digests: the constructor loads the record of the last run,
 * Write checks the file on disk against it before replacing anything, and Save stores the updated
 * record. Save has to follow the writes, or the next run would take the tool's own new output for
 * someone else's and keep it.
 */
#include "tools/generate_assets/GeneratedFiles.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tools {

namespace {

namespace fs = std::filesystem;

constexpr int kRecordVersion = 1;

// False when the file cannot be opened; an empty file reads as empty bytes and succeeds.
bool ReadFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

std::string Digest(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    // Without the cast, a byte above 127 could be sign-extended and flip the upper bits of the
    // hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

GeneratedFiles::GeneratedFiles(fs::path folder, bool b_force)
    : folder_(std::move(folder)), b_force_(b_force) {
  std::string text;
  if (!ReadFile(folder_ / kRecordFile, text)) return;
  // Parses without exceptions. A missing or broken record leaves no digests, so files already
  // there are kept unless forced.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object() || !record.contains("files") || !record["files"].is_object()) return;
  for (const auto& [file, digest] : record["files"].items())
    if (digest.is_string()) digests_[file] = digest.get<std::string>();
}

bool GeneratedFiles::Write(const std::string& file, const std::string& bytes) {
  const fs::path path = folder_ / file;
  std::string there;
  if (!b_force_ && ReadFile(path, there)) {
    const auto recorded = digests_.find(file);
    if (recorded == digests_.end()) {
      kept_.push_back(file + ": generate_assets did not write it");
      // Keeping a file is a success. Its old digest stays as it was, so an edited file is still
      // recognised as edited on the next run.
      return true;
    }
    if (recorded->second != Digest(there)) {
      kept_.push_back(file + ": changed since generate_assets wrote it");
      return true;
    }
  }
  std::error_code error;
  // The error is not looked at here: if the folder is missing, the write below fails and is
  // reported.
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes, so the check after it also catches a full disk.
  out.close();
  if (!out) {
    std::fprintf(stderr, "generate_assets: cannot write %s\n", path.string().c_str());
    return false;
  }
  digests_[file] = Digest(bytes);
  ++written_;
  return true;
}

bool GeneratedFiles::Save() const {
  nlohmann::json record{
      {"formatVersion", kRecordVersion},
      {"about",
       "written by generate_assets: the digest of each file as it wrote it; it writes over a "
       "file only while the file still has that digest (or with --force)"},
      {"files", digests_}};
  // The record itself is always written over, without a digest check.
  std::ofstream out(folder_ / kRecordFile, std::ios::binary | std::ios::trunc);
  out << record.dump(2) << "\n";
  out.close();
  if (!out)
    std::fprintf(stderr, "generate_assets: cannot write %s\n",
                 (folder_ / kRecordFile).string().c_str());
  return static_cast<bool>(out);
}

}  // namespace tools
