/*
 * Writes straight to a descriptor and keeps the first failure in `problem_`, which stops later
 * writes until Open clears it. `whole_` marks the end of the last complete write, the point a
 * failed one is cut back to.
 */
#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool OutputFile::Open(const std::string& path) {
  Close();
  problem_.clear();
  whole_ = 0;
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) problem_ = std::strerror(errno);
  return fd_ >= 0;
}

bool OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed()) return false;
  // write may take only part of the bytes, so the rest goes round again.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(fd_, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Fail(wrote < 0 ? errno : ENOSPC);  // a write of nothing: no room for it
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  whole_ += static_cast<long long>(bytes.size());
  return true;
}

// What reached the file of the failed write goes again; a device (/dev/full) has no length.
void OutputFile::Fail(int error) {
  problem_ = std::strerror(error);
  struct stat status {};
  // ftruncate leaves the file offset where it was, so the offset is moved back too.
  if (fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(fd_, whole_) == 0)
    lseek(fd_, whole_, SEEK_SET);
}

bool OutputFile::Close() {
  if (fd_ < 0) return !failed();
  if (close(fd_) != 0 && !failed()) problem_ = std::strerror(errno);
  fd_ = -1;
  return !failed();
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  OutputFile file;
  // Close is part of the test, since some errors show up only there; after a failed write the
  // destructor closes the file.
  if (file.Open(path) && file.Write(bytes) && file.Close()) return {};
  return file.problem();
}

}  // namespace engine
