// The prefs crash test's writer (tests/helpers/PrefsCrashWriter.cpp) as a child process: it
// writes the store in a data folder frame after frame, maybe sending its events to a
// collector, until it is killed; what it reports committed is read from its stdout. Needs
// SCRAPBOOK_CRASH_WRITER, the writer's path.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine::test {

// The last "committed FRAME SEQUENCE" line the writer printed.
struct Report {
  int frame = -1;
  int64_t sequence = -1;
};

// The writer, started with its stdout on a pipe we read.
class CrashWriter {
 public:
  // `collector`, when given, is where the writer sends its events.
  explicit CrashWriter(const std::filesystem::path& dataDir, const std::string& collector = {}) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      if (collector.empty()) {
        execl(SCRAPBOOK_CRASH_WRITER, SCRAPBOOK_CRASH_WRITER, dataDir.c_str(), nullptr);
      } else {
        execl(SCRAPBOOK_CRASH_WRITER, SCRAPBOOK_CRASH_WRITER, dataDir.c_str(), collector.c_str(),
              nullptr);
      }
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~CrashWriter() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) close(out_);
  }

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Reads what the writer reports until `until` or until it has reported `frames` frames.
  void ReadUntil(std::chrono::steady_clock::time_point until, int frames = -1) {
    while (report_.frame < frames || frames < 0) {
      auto left = until - std::chrono::steady_clock::now();
      if (left <= std::chrono::nanoseconds::zero()) return;
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      pollfd ready{out_, POLLIN, 0};
      if (ppoll(&ready, 1, &timeout, nullptr) <= 0) continue;
      if (!ReadSome()) return;
    }
  }

  // SIGKILL, then whatever it printed before it died; returns its wait status.
  int Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome()) {
    }
    return status;
  }

  const Report& report() const { return report_; }

 private:
  bool ReadSome() {
    char buffer[4096];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, n);
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      if (std::sscanf(pending_.c_str(), "committed %d %" SCNd64, &report_.frame,
                      &report_.sequence) != 2) {
        ADD_FAILURE() << "unexpected writer line: " << pending_.substr(0, end);
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  Report report_;
};

}  // namespace engine::test
