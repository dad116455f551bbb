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

#include "platform/sqlite/OutboxReader.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/CrashWriter.h"

namespace engine {
namespace {

using test::CrashWriter;
using test::TempDir;

constexpr int kKills = 60;
// Ties events to frames: after frame 12 the last sequence number is 60.
constexpr int kEventsPerFrame = 5;
// Quotes, a bracket and a second statement in one key, so SQL built by pasting keys in would break
// on it.
constexpr const char* kQuotedKey = "it's \"quoted\"'); DROP TABLE prefs; --";

// Checks the store holds exactly what the writer wrote in frame `frame`; nothing for 0.
void ExpectWholeFrame(const StoredValues& stored, int frame) {
  if (frame == 0) {
    EXPECT_TRUE(stored.prefs.empty());
    return;
  }
  // Gives -1 for a missing key or another type, a value no frame writes, so both show as a failed
  // comparison and not as an exception.
  auto intOf = [&](const std::string& key) -> int {
    auto it = stored.prefs.find(key);
    return it != stored.prefs.end() && std::holds_alternative<int>(it->second)
               ? std::get<int>(it->second)
               : -1;
  };
  // Frame 7 writes 70 to 79 and frame 6 wrote 60 to 69, so a single value left over from the frame
  // before shows.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(intOf("a" + std::to_string(i)), frame * 10 + i) << i;
  EXPECT_EQ(intOf(kQuotedKey), frame);
  // The key is there after odd frames only, so an even frame has to have deleted it: deletes are
  // held to the same all-or-nothing rule as writes.
  EXPECT_EQ(stored.prefs.count("odd"), frame % 2 == 1 ? 1u : 0u);
  if (frame % 2 == 1) {
    EXPECT_EQ(intOf("odd"), frame);
  }
  ASSERT_EQ(stored.prefs.count("half"), 1u);
  EXPECT_EQ(std::get<float>(stored.prefs.at("half")), static_cast<float>(frame) * 0.5f);
  EXPECT_EQ(std::get<std::string>(stored.prefs.at("text")), "frame " + std::to_string(frame));
}

// Frames 1..frame, five events each, numbered 1, 2, 3... without a gap.
void ExpectEventsOfFrames(const std::filesystem::path& dataDir, int frame) {
  // Opens the store by itself, so the caller has to close its backend first.
  OutboxReadResult read = ReadOutbox(dataDir);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.events.size(), static_cast<size_t>(frame * kEventsPerFrame));
  for (size_t i = 0; i < read.events.size(); ++i) {
    const OutboxEvent& event = read.events[i];
    ASSERT_EQ(event.sequence, static_cast<int64_t>(i + 1));
    // Event i = 7 belongs to frame 7 / 5 + 1 = 2 and is its k = 7 % 5 = 2.
    ASSERT_EQ(event.fields, "{\"frame\":" + std::to_string(i / kEventsPerFrame + 1) +
                                ",\"k\":" + std::to_string(i % kEventsPerFrame) + "}");
  }
}

TEST(PrefsCrashTest, EveryKillLeavesOneWholeFrameAndEveryCommittedEvent) {
  TempDir dir;
  // The fixed seed repeats the same delays and choices in each run; where in the writer's work a
  // kill lands still depends on the machine.
  std::mt19937 random(20231223);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  std::bernoulli_distribution whileStarting(0.25);
  int stored = 0;
  int killsWhileWriting = 0;
  int killsAfterProgress = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    CrashWriter writer(dir.path());
    ASSERT_TRUE(writer.started());
    // Mostly while frames are being written, however slow the start-up of this build is;
    // sometimes anywhere in the start-up itself (opening, recovering the journal).
    if (!whileStarting(random)) {
      ++killsWhileWriting;
      // Waits until the writer reports a frame beyond the last one stored, or 20 s pass, so that
      // the kill falls after new progress.
      writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20), stored + 1);
    }
    // Up to 20 ms more, so the kill lands at an arbitrary point of a commit or between two.
    writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random)));
    int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;

    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_EQ(opened.error, "");
    ASSERT_TRUE(opened.backend);
    int frame = 0;
    if (auto it = opened.stored.prefs.find("frame"); it != opened.stored.prefs.end())
      frame = std::get<int>(it->second);
    // At least, not equal: the writer can commit a frame and be killed before its report is read,
    // which leaves the store ahead of the report.
    EXPECT_GE(frame, writer.report().frame) << "a frame reported committed was lost";
    EXPECT_GE(frame, stored) << "the store went back in time";
    EXPECT_GE(opened.stored.lastSequence, writer.report().sequence);
    // Values and events of a frame are committed together, so neither may be ahead of the other.
    EXPECT_EQ(opened.stored.lastSequence, frame * kEventsPerFrame);
    ExpectWholeFrame(opened.stored, frame);
    opened.backend.reset();
    ExpectEventsOfFrames(dir.path(), frame);
    if (frame > stored) ++killsAfterProgress;
    stored = frame;
  }
  EXPECT_GE(killsWhileWriting, kKills / 2);
  // A kill while writing came after a new frame was reported, so each should count as progress;
  // kills during the start-up may add to the number.
  EXPECT_GE(killsAfterProgress, killsWhileWriting) << "a writer that got going committed nothing";
  // A store set aside would mean that an interrupted write had been taken for a damaged file.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
}

TEST(PrefsCrashTest, ASecondInstanceIsRefusedAndLeavesTheStoreAlone) {
  TempDir dir;
  CrashWriter writer(dir.path());
  ASSERT_TRUE(writer.started());
  writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20), 3);
  ASSERT_GE(writer.report().frame, 3) << "the writer did not get going";

  SqliteOpenResult second = SqliteStoreBackend::Open(dir.path());
  EXPECT_TRUE(second.b_inUse);
  EXPECT_FALSE(second.backend);
  EXPECT_NE(second.error.find(dir.file().string()), std::string::npos) << second.error;
  EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;

  // Gives the first writer time for three more frames after the refusal, so harm done to it by the
  // second open would show before the kill.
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
