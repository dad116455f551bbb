/*
 * Appends lines to a file and counts its bytes in `size_`, so that a full log is renamed and
 * started anew before the line that would not fit.
 */
#include "engine/core/LogFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::filesystem::path Older(const std::filesystem::path& path) {
  return path.string() + ".1";
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& path, std::string& error,
                                       uintmax_t maxBytes) {
  std::error_code missing;
  uintmax_t size = std::filesystem::file_size(path, missing);
  // On an error file_size returns the largest uintmax_t, which would pass for a full log.
  if (missing) size = 0;
  if (size >= maxBytes) {
    std::error_code ignored;
    std::filesystem::rename(path, Older(path), ignored);
    size = 0;
  }
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) {
    error = path.string() + ": the log cannot be written (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return std::unique_ptr<LogFile>(new LogFile(path, file, size, maxBytes));
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

void LogFile::Write(std::string_view line) {
  // With a bound of 100 and 90 bytes held, a 9-byte line still fits with its newline; a 10-byte
  // one turns the file over.
  if (size_ > 0 && size_ + line.size() + 1 > maxBytes_) TurnOver();
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  size_ += line.size() + 1;
}

void LogFile::TurnOver() {
  std::fclose(file_);
  std::error_code ignored;
  std::filesystem::rename(path_, Older(path_), ignored);
  file_ = std::fopen(path_.c_str(), "wb");
  // Zero even when the reopening failed: Write then skips TurnOver, so fclose is not given a null
  // file.
  size_ = 0;
}

}  // namespace engine
