// Kills a process that is writing the store, at random moments, and checks after each kill
// that the store opens cleanly, holds one whole frame, and lost no event it had committed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <random>
#include <string>

#include "engine/prefs/sqlite/OutboxReader.h"
#include "engine/prefs/sqlite/SqliteStoreBackend.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::TempDir;

constexpr int kKills = 60;
constexpr int kEventsPerFrame = 5;
// The writer has to store this very key: ExpectWholeFrame looks it up, and a missing key reads as
// -1 and fails.
constexpr const char* kQuotedKey = "it's \"quoted\"'); DROP TABLE prefs; --";

// The last "committed FRAME SEQUENCE" line the writer printed.
struct Report {
  // Stays -1 until a line is read, so a writer killed before its first report sets no lower bound
  // on what the store must hold.
  int frame = -1;
  int64_t sequence = -1;
};

// The writer, started with its stdout on a pipe we read.
class Writer {
 public:
  // Leaves started() false when the pipe or the fork fails, so callers must check it before they
  // read.
  explicit Writer(const std::filesystem::path& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(SCRAPBOOK_CRASH_WRITER, SCRAPBOOK_CRASH_WRITER, dataDir.c_str(), nullptr);
      // Reached only if execl fails. The child is still a copy of the test process here, so it
      // leaves without running that process's exit handlers or flushing its buffers.
      _exit(127);
    }
    // The parent has to drop its write end. Otherwise read would never report the end of the pipe
    // after the writer dies, and the drain loop in Kill would hang.
    close(fds[1]);
    out_ = fds[0];
  }
  // Ends a writer that a failed assertion left running. Kill resets pid_, so a writer already
  // killed is not signalled again.
  ~Writer() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) close(out_);
  }

  bool started() const { return pid_ > 0 && out_ >= 0; }

  // Reads what the writer reports until `until` or until it has reported `frames` frames.
  void ReadUntil(std::chrono::steady_clock::time_point until, int frames = -1) {
    // With the default of -1 only the deadline or the end of the pipe stops the loop; with 5 it
    // also stops once frame 5 is reported.
    while (report_.frame < frames || frames < 0) {
      auto left = until - std::chrono::steady_clock::now();
      if (left <= std::chrono::nanoseconds::zero()) return;
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      // The wait is kept to the nanosecond, since the kill delays are drawn in microseconds: 1.5 s
      // left becomes 1 s and 500000000 ns.
      timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      pollfd ready{out_, POLLIN, 0};
      // A timeout or an interrupting signal goes back to the top, where the deadline decides.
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
    // The pipe still holds what was written before the death. Reading it to the end brings report_
    // up to the last frame the writer claimed, which the store must then contain.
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
    // A read can end in the middle of a line, so only whole lines are parsed and the rest waits in
    // pending_. After "committed 12 60", a line break and "committed 1", the report is frame 12
    // with sequence 60, and "committed 1" is kept for the next read.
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

// Checks the store holds exactly what the writer wrote in frame `frame`; nothing for 0.
void ExpectWholeFrame(const StoredValues& stored, int frame) {
  if (frame == 0) {
    EXPECT_TRUE(stored.prefs.empty());
    return;
  }
  // Gives -1 for a missing key or one of another type, which matches no expected value because
  // frames start at 1 here.
  auto intOf = [&](const std::string& key) -> int {
    auto it = stored.prefs.find(key);
    return it != stored.prefs.end() && std::holds_alternative<int>(it->second)
               ? std::get<int>(it->second)
               : -1;
  };
  // Frame 3 must show a0 to a9 as 30 to 39, so a mix of two frames cannot pass.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(intOf("a" + std::to_string(i)), frame * 10 + i) << i;
  EXPECT_EQ(intOf(kQuotedKey), frame);
  // The key exists after odd frames only, so a frame's delete is checked along with its sets.
  EXPECT_EQ(stored.prefs.count("odd"), frame % 2 == 1 ? 1u : 0u);
  if (frame % 2 == 1) {
    EXPECT_EQ(intOf("odd"), frame);
  }
  ASSERT_EQ(stored.prefs.count("half"), 1u);
  EXPECT_EQ(std::get<float>(stored.prefs.at("half")), frame * 0.5f);
  EXPECT_EQ(std::get<std::string>(stored.prefs.at("text")), "frame " + std::to_string(frame));
}

// Frames 1..frame, five events each, numbered 1, 2, 3... without a gap.
void ExpectEventsOfFrames(const std::filesystem::path& dataDir, int frame) {
  OutboxReadResult read = ReadOutbox(dataDir);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.events.size(), static_cast<size_t>(frame * kEventsPerFrame));
  for (size_t i = 0; i < read.events.size(); ++i) {
    const OutboxEvent& event = read.events[i];
    ASSERT_EQ(event.sequence, static_cast<int64_t>(i + 1));
    // Index 7, for example, is sequence 8 and must be the event with frame 2 and k 2.
    ASSERT_EQ(event.fields, "{\"frame\":" + std::to_string(i / kEventsPerFrame + 1) +
                                ",\"k\":" + std::to_string(i % kEventsPerFrame) + "}");
  }
}

TEST(PrefsCrashTest, EveryKillLeavesOneWholeFrameAndEveryCommittedEvent) {
  TempDir dir;
  // The fixed seed repeats the same choices and delays in each run, though the timing of the
  // processes still varies.
  std::mt19937 random(20231223);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  std::bernoulli_distribution whileStarting(0.25);
  int stored = 0;
  int killsWhileWriting = 0;
  int killsAfterProgress = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    Writer writer(dir.path());
    ASSERT_TRUE(writer.started());
    // Mostly while frames are being written, however slow the start-up of this build is;
    // sometimes anywhere in the start-up itself (opening, recovering the journal).
    if (!whileStarting(random)) {
      ++killsWhileWriting;
      // Waits for one frame beyond what the store holds, so the kill comes after new progress. The
      // 20 seconds only limit the wait for a writer that hangs.
      writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20), stored + 1);
    }
    writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random)));
    int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;

    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_EQ(opened.error, "");
    ASSERT_TRUE(opened.backend);
    int frame = 0;
    // Without the key no frame has been committed yet, and the frame stays 0.
    if (auto it = opened.stored.prefs.find("frame"); it != opened.stored.prefs.end())
      frame = std::get<int>(it->second);
    // The store may be ahead of the report, because the kill can fall between a commit and its
    // printed line. It must never be behind.
    EXPECT_GE(frame, writer.report().frame) << "a frame reported committed was lost";
    EXPECT_GE(frame, stored) << "the store went back in time";
    EXPECT_GE(opened.stored.lastSequence, writer.report().sequence);
    // Prefs and events of a frame are committed together, so frame 7 means sequence 35 exactly.
    EXPECT_EQ(opened.stored.lastSequence, frame * kEventsPerFrame);
    ExpectWholeFrame(opened.stored, frame);
    // Has to be closed first: the outbox reader refuses a store that is in use.
    opened.backend.reset();
    ExpectEventsOfFrames(dir.path(), frame);
    if (frame > stored) ++killsAfterProgress;
    stored = frame;
  }
  EXPECT_GE(killsWhileWriting, kKills / 2);
  // Each round that waited for progress must have moved the store on. Kills during the start-up
  // may add to the count, hence not an equality.
  EXPECT_GE(killsAfterProgress, killsWhileWriting) << "a writer that got going committed nothing";
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
}

TEST(PrefsCrashTest, ASecondInstanceIsRefusedAndLeavesTheStoreAlone) {
  TempDir dir;
  Writer writer(dir.path());
  ASSERT_TRUE(writer.started());
  // Three reported frames show that the writer has the store open before the second open is tried.
  writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20), 3);
  ASSERT_GE(writer.report().frame, 3) << "the writer did not get going";

  SqliteOpenResult second = SqliteStoreBackend::Open(dir.path());
  EXPECT_TRUE(second.b_inUse);
  EXPECT_FALSE(second.backend);
  EXPECT_NE(second.error.find(dir.file().string()), std::string::npos) << second.error;
  EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;

  // Three more frames show that the refused open did not disturb the writer.
  writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20),
                   writer.report().frame + 3);
  int status = writer.Kill();
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer kept writing while a second one tried to open";
  SqliteOpenResult after = SqliteStoreBackend::Open(dir.path());
  ASSERT_EQ(after.error, "");
  int frame = std::get<int>(after.stored.prefs.at("frame"));
  EXPECT_GE(frame, writer.report().frame);
  ExpectWholeFrame(after.stored, frame);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++entries;
  EXPECT_LE(entries, 2) << "only the store and its journal";
}

}  // namespace
}  // namespace engine
