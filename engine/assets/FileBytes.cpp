/*
 * Reads a regular file in chunks up to a size limit and returns either its bytes or a phrase
 * saying why not. The kind and size of the file are checked before it is opened, and the limit
 * again while reading.
 */
#include "engine/assets/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

FileBytes Refuse(std::string problem) {
  return FileBytes{{}, std::move(problem)};
}

std::string TooLarge(uintmax_t maxBytes) {
  // Shifting by 20 turns bytes into whole MiB, rounded down: 134217728 gives 128.
  return "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
}

std::string Unreadable() {
  // Relies on errno, so it has to be called right after the call that failed, before another can
  // change it.
  return std::string("cannot be read (") + std::strerror(errno) + ")";
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& file, uintmax_t maxBytes) {
  // Passing an error code makes the filesystem calls report failure through it instead of
  // throwing.
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return Refuse("does not exist");
  if (status.type() == std::filesystem::file_type::none)  // stat failed: no permission, I/O
    return Refuse("cannot be read (" + error.message() + ")");
  if (std::filesystem::is_directory(status)) return Refuse("cannot be read (it is a folder)");
  // A named pipe or a device would be read for ever, or block until someone writes.
  if (!std::filesystem::is_regular_file(status)) return Refuse("is not a regular file");
  // Spares reading a file already known to be too large. A failure here is passed over because the
  // loop keeps the limit as well.
  const uintmax_t fileSize = std::filesystem::file_size(file, error);
  if (!error && fileSize > maxBytes) return Refuse(TooLarge(maxBytes));

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.string().c_str(), "rb"),
                                                         std::fclose);
  if (stream == nullptr) return Refuse(Unreadable());
  FileBytes read;
  uint8_t chunk[1 << 14];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, stream.get())) > 0) {
    read.bytes.insert(read.bytes.end(), chunk, chunk + got);
    // The file can grow after its size was taken. The buffer exceeds the limit by at most one 16
    // KiB chunk before this stops it.
    if (read.bytes.size() > maxBytes) return Refuse(TooLarge(maxBytes));
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart, so a partial
  // read is not returned as a whole file.
  if (std::ferror(stream.get()) != 0) return Refuse(Unreadable());
  return read;
}

}  // namespace engine
