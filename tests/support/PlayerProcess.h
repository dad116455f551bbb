// Runs part of a test in a child process as a player's game runs: not as root, since root
// reads a file of mode 000 as if it were open to all, and, when asked, on a read-only mount
// or a small file system that fills up. The tests of unreadable, read-only and full saves and
// level folders use it. The child's answer comes back as text for the test to check; a child
// that cannot set itself up says why in that text, so the test fails with a clear line.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace test {

// Who the child becomes when the tests run as root: "nobody".
inline constexpr uid_t kPlayerUid = 65534;
inline constexpr gid_t kPlayerGid = 65534;

struct PlayerMount {
  enum Kind { kNone, kReadOnly, kSmall } kind = kNone;
  std::filesystem::path at;  // a folder that exists; it is mounted over, in the child only
  size_t bytes = 0;          // kSmall: the size of the file system
};

namespace detail {

inline bool WriteFile(const char* file, const std::string& text) {
  int fd = open(file, O_WRONLY);
  if (fd < 0) return false;
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// A mount namespace of the child's own, so the mount is gone when the child is. Outside root,
// a user namespace brings the right to mount, as the same user.
inline std::string EnterMountNamespace() {
  if (geteuid() == 0) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  } else {
    const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("unshare (user namespace): ") + std::strerror(errno);
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
        !WriteFile("/proc/self/gid_map", gid + " " + gid + " 1"))
      return "cannot map the user namespace";
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mount --make-rprivate /: ") + std::strerror(errno);
  return {};
}

inline std::string Mount(const PlayerMount& how) {
  if (how.kind == PlayerMount::kNone) return {};
  if (std::string failed = EnterMountNamespace(); !failed.empty()) return failed;
  const char* at = how.at.c_str();
  if (how.kind == PlayerMount::kReadOnly) {
    if (mount(at, at, nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, at, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      return std::string("read-only bind mount: ") + std::strerror(errno);
  } else {
    std::string options = "size=" + std::to_string(how.bytes) + ",mode=0777";
    if (mount("tmpfs", at, "tmpfs", 0, options.c_str()) != 0)
      return std::string("tmpfs mount: ") + std::strerror(errno);
  }
  return {};
}

inline std::string BecomePlayer() {
  if (geteuid() != 0) return {};
  if (setgroups(0, nullptr) != 0 || setgid(kPlayerGid) != 0 || setuid(kPlayerUid) != 0)
    return std::string("cannot leave root: ") + std::strerror(errno);
  return {};
}

}  // namespace detail

// Runs `body` in a child process, mounted as `how` asks, as the player; returns what it
// returned, or "child: ..." when the child could not be set up or did not finish.
inline std::string RunAsPlayer(const std::function<std::string()>& body, PlayerMount how = {}) {
  int fds[2];
  if (pipe(fds) != 0) return "child: no pipe";
  pid_t pid = fork();
  if (pid < 0) return "child: cannot fork";
  if (pid == 0) {
    close(fds[0]);
    std::string failed = detail::Mount(how);
    if (failed.empty()) failed = detail::BecomePlayer();
    std::string answer = failed.empty() ? body() : "child: " + failed;
    ssize_t written = write(fds[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child: ended with status " + std::to_string(status) + " after: " + answer;
  return answer;
}

// Makes `folder` and everything in it open to the player, as its own folder would be.
inline void OpenToPlayer(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::all);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
}

}  // namespace test
