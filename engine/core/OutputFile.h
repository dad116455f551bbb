// A file the game writes for whoever runs it (--events-out, --state-out, --screenshot). Every
// write and the close are checked, so a full disk, /dev/full or a failing device comes back as
// its reason instead of a short file taken for success; and a write that fails is cut back off
// a regular file, which then ends with the last whole write (a whole line of events).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Close(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Makes `path`, or empties it. False, with problem() set, when it cannot.
  bool Open(const std::string& path);
  // Adds `bytes`, unbuffered, so a kill loses nothing written. False, with problem() set,
  // once a write has failed; nothing is written after that.
  bool Write(std::string_view bytes);
  // False when the close or an earlier write failed.
  bool Close();

  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }  // the reason, as strerror gives it

 private:
  void Fail(int error);

  int fd_ = -1;
  long long whole_ = 0;  // bytes of whole writes so far
  std::string problem_;
};

// Writes `bytes` as the whole of `path`; empty when it was written, else the reason.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
