/*
 * Sends each log line to the sink if one is installed, otherwise through Keep to the file, the
 * terminal or both.
 */
#include "engine/core/Debug.h"

#include <string>

#include "engine/core/EngineParts.h"
#include "engine/core/LogFile.h"

namespace engine {

namespace {

std::string Line(LogLevel level, std::string_view message) {
  return (level == LogLevel::Info ? std::string() : std::string("error: ")) + std::string(message);
}

}  // namespace

// Defined here, where LogFile is a complete type, as destroying the unique_ptr to it requires.
Log::Log() = default;
Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view message) {
  if (sink_) {
    sink_(level, message);
    return;
  }
  Keep(level, message);
}

bool Log::Shows(LogLevel level) const {
  // An error shows on the terminal until a file is set; after that only alerts do.
  return showEverything_ || level == LogLevel::Alert || (level == LogLevel::Error && !file_);
}

void Log::Keep(LogLevel level, std::string_view message) {
  const bool shown = Shows(level);
  // With nowhere to go, the line is dropped before its string is built.
  if (!shown && !file_) return;
  const std::string line = Line(level, message);
  if (file_) file_->Write(line);
  if (shown) std::fprintf(terminal, "%s\n", line.c_str());
}

void Log::KeepInFile(std::unique_ptr<LogFile> file) {
  file_ = std::move(file);
  showEverything_ = false;
}

void Log::ShowEverything() {
  // Dropping the file makes this and KeepInFile exclude each other; the later call wins.
  file_.reset();
  showEverything_ = true;
}

void Debug::Log(std::string_view message) {
  EngineParts::Current().log->Write(LogLevel::Info, message);
}

void Debug::LogError(std::string_view message) {
  EngineParts::Current().log->Write(LogLevel::Error, message);
}

}  // namespace engine
