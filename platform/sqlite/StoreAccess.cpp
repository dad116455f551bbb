#include "platform/sqlite/StoreAccess.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Why `path` cannot be written, or empty when it can.
std::string NotWritable(const fs::path& path, const char* what) {
  if (access(path.c_str(), W_OK) == 0) return {};
  if (errno == EROFS) return "it is on a read-only file system";
  return std::string(what) + " is read-only (" + std::strerror(errno) + ")";
}

}  // namespace

StoreAccess CheckStoreAccess(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  switch (status.type()) {
    case fs::file_type::not_found:
      return {StoreAccess::kMissing, NotWritable(folder, "its folder")};
    case fs::file_type::none:  // stat itself failed: a folder on the way may not be entered
      return {StoreAccess::kUnreadable, ec.message()};
    case fs::file_type::regular:
      break;
    case fs::file_type::directory:
      return {StoreAccess::kNotAFile, "it is a folder"};
    default:
      return {StoreAccess::kNotAFile, "it is not a regular file"};
  }
  if (access(file.c_str(), R_OK) != 0) return {StoreAccess::kUnreadable, std::strerror(errno)};
  // The write-ahead log a killed game left holds its last frames: the store is read with it,
  // and written only when it may be written too.
  const fs::path log = file.string() + "-wal";
  const bool hasLog = fs::exists(fs::symlink_status(log, ec));
  if (hasLog && access(log.c_str(), R_OK) != 0)
    return {StoreAccess::kUnreadable, "its write-ahead log " + log.string() + " cannot be read (" +
                                          std::strerror(errno) + ")"};
  std::string readOnly = NotWritable(file, "the file");
  if (readOnly.empty()) readOnly = NotWritable(folder, "its folder");
  if (readOnly.empty() && hasLog)
    readOnly = NotWritable(log, ("its write-ahead log " + log.string()).c_str());
  if (!readOnly.empty()) return {StoreAccess::kReadOnly, readOnly};
  return {StoreAccess::kReadWrite, {}};
}

}  // namespace engine
