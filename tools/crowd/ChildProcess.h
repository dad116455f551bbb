// A program the crowd runs (a player's launch, the collector, the ClickHouse script), with its
// output going to files, waited for, or killed with SIGKILL as a player's phone kills a game.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crowd {

class ChildProcess {
 public:
  // Starts `argv`; stdout and stderr go to the files (empty: /dev/null). Environment as ours.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err);
  ~ChildProcess();  // kills it if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Its exit status (or 128 + signal); nothing when it is still running after `wait`.
  std::optional<int> WaitFor(std::chrono::milliseconds wait);
  int Wait();
  void Kill();  // SIGKILL, then waits
  void Signal(int signal);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs `argv` to its end; its exit status.
int Run(const std::vector<std::string>& argv, const std::filesystem::path& out = {},
        const std::filesystem::path& err = {});

}  // namespace crowd
