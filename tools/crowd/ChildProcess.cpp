/*
 * Starts a program with fork and execv and collects its exit status exactly once. `status_` stays
 * empty until waitpid has reaped the child; from then on the system may give the pid to another
 * process, so waiting and signalling both check `status_` first.
 */
#include "tools/crowd/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace crowd {

namespace {

int Status(int raw) {
  // A child ended by SIGKILL, signal 9, reports 137, as a shell would.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

void RedirectTo(int fd, const std::filesystem::path& file) {
  // O_CLOEXEC closes this descriptor at execv; the copy dup2 makes does not inherit the flag and
  // stays open.
  const int target = open(file.empty() ? "/dev/null" : file.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (target >= 0) dup2(target, fd);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
                           const std::filesystem::path& err) {
  // Built before fork, because allocating in the child could hang if another thread held the
  // heap's lock.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    const int none = open("/dev/null", O_RDONLY);
    dup2(none, STDIN_FILENO);
    RedirectTo(STDOUT_FILENO, out);
    RedirectTo(STDERR_FILENO, err);
    execv(args[0], args.data());
    // Reached only if execv fails. _exit skips the parent's exit handlers and buffered output,
    // which the child has copies of.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) Kill();
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds wait) {
  if (status_ || pid_ <= 0) return status_;
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = Status(raw);
      return status_;
    }
    // Tested after waitpid, so a wait of zero still checks the child once.
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

int ChildProcess::Wait() {
  if (status_ || pid_ <= 0) return status_.value_or(127);
  int raw = 0;
  waitpid(pid_, &raw, 0);
  status_ = Status(raw);
  return *status_;
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && !status_) kill(pid_, signal);
}

void ChildProcess::Kill() {
  Signal(SIGKILL);
  // Reaps the child, which would otherwise remain as a zombie.
  Wait();
}

int Run(const std::vector<std::string>& argv, const std::filesystem::path& out,
        const std::filesystem::path& err) {
  ChildProcess child(argv, out, err);
  return child.Wait();
}

}  // namespace crowd
