// A log kept in a file, as desktop games keep a player log: each line is appended and flushed
// at once, so a crash keeps everything before it, and the file is bounded: a line that would
// take it past its bound first turns it over (it becomes <file>.1, the one before is dropped)
// and starts it anew, so the log never holds more than twice the bound. The app keeps the
// game's log in the data folder (engine/core/Debug.h says which lines go where).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LogFile {
 public:
  static constexpr uintmax_t kMaxBytes = uintmax_t{1} << 20;

  // Opens `path` to append to, turning it over first when it is already full; null, with the
  // reason in `error`, when it cannot be written.
  static std::unique_ptr<LogFile> Open(const std::filesystem::path& path, std::string& error,
                                       uintmax_t maxBytes = kMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One line; its newline is added. A line that fails to be written is lost, and the game
  // plays on.
  void Write(std::string_view line);
  const std::filesystem::path& path() const { return path_; }

 private:
  LogFile(std::filesystem::path path, std::FILE* file, uintmax_t size, uintmax_t maxBytes)
      : path_(std::move(path)), file_(file), size_(size), maxBytes_(maxBytes) {}
  void TurnOver();

  std::filesystem::path path_;
  std::FILE* file_;  // null once it could not be opened again after turning over
  uintmax_t size_;
  uintmax_t maxBytes_;
};

}  // namespace engine
