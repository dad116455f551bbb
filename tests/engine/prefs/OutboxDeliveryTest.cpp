// The outbox and its delivery: what the store hands a sender, and what it deletes once the
// sender says the collector has it, in memory and in the SQLite file; the number of the next
// event never goes back, however empty the outbox gets.

#include <gtest/gtest.h>

#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "platform/sqlite/OutboxReader.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::TempDir;

// A sender that delivers what the test says, and notes what it was handed (a stand-in for the
// uploader, whose own tests post to a real collector).
class NotedDelivery : public OutboxDelivery {
 public:
  // Keeps only the numbers, in the order handed over, which lets a test see both what was
  // committed and when.
  void Committed(std::span<const OutboxEvent> events) override {
    for (const OutboxEvent& event : events) handed.push_back(event.sequence);
  }
  // Clearing after the append reports each number once; otherwise the same deliveries would come
  // back at every later call.
  void TakeDelivered(std::vector<int64_t>& seqs) override {
    seqs.insert(seqs.end(), toDeliver.begin(), toDeliver.end());
    toDeliver.clear();
  }
  void Finish() override { ++finished; }

  std::vector<int64_t> handed;
  std::vector<int64_t> toDeliver;
  int finished = 0;
};

void Record(Engine& engine, int events) {
  // Puts events in the outbox without committing; a test commits, steps or closes to get them into
  // the saves.
  for (int i = 0; i < events; ++i) engine.store().outbox().Record("analytics", "design", "{}");
}

std::vector<int64_t> Seqs(const std::deque<OutboxEvent>& events) {
  std::vector<int64_t> seqs;
  for (const OutboxEvent& event : events) seqs.push_back(event.sequence);
  return seqs;
}

TEST(OutboxDeliveryTest, HandsOnlyCommittedEventsOnAndDeletesWhatWasDelivered) {
  Engine engine;
  auto backend = std::make_unique<MemoryStoreBackend>();
  // Taken before the pointer is moved into the store. The move changes the owner but not the
  // object's address, so the test can go on reading the backend.
  MemoryStoreBackend& memory = *backend;
  engine.store().Open(std::move(backend), {});
  Record(engine, 3);
  engine.store().Commit();  // events that were there before the delivery
  NotedDelivery delivery;
  // Events 1 to 3 are already committed, so the delivery gets them at once, without another
  // commit.
  engine.store().SetDelivery(&delivery);
  EXPECT_EQ(delivery.handed, (std::vector<int64_t>{1, 2, 3}));
  Record(engine, 2);
  EXPECT_EQ(delivery.handed.size(), 3u) << "not before they are in the saves";
  engine.store().Commit();
  EXPECT_EQ(delivery.handed, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  delivery.toDeliver = {2, 4};
  const int commits = memory.commitCount();
  // Runs 59 frames, starting at 1; the step after the loop is the 60th, and that one writes the
  // deletion.
  for (int frame = 1; frame < 60; ++frame) engine.Step(Engine::kFixedStep);
  EXPECT_EQ(memory.commitCount(), commits) << "a delivery alone waits a second of frames";
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(memory.commitCount(), commits + 1);
  EXPECT_EQ(Seqs(memory.committedEvents()), (std::vector<int64_t>{1, 3, 5}));
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(memory.commitCount(), commits + 1) << "nothing to write, no commit";
  delivery.toDeliver = {1};
  // The new event makes the next frame commit anyway, and the deletion of 1 rides along instead of
  // waiting its 60 frames: 1, 3, 5 becomes 3, 5, 6.
  Record(engine, 1);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Seqs(memory.committedEvents()), (std::vector<int64_t>{3, 5, 6}))
      << "it goes with the next frame that writes anything";
  delivery.toDeliver = {3};
  // Closing asks for deliveries one last time, so 3 is deleted without a further step, and Finish
  // runs exactly once.
  EXPECT_TRUE(engine.Close());
  EXPECT_EQ(Seqs(memory.committedEvents()), (std::vector<int64_t>{5, 6})) << "and at the end";
  EXPECT_EQ(delivery.finished, 1);
}

TEST(OutboxDeliveryTest, EachEventCarriesItsLaunchsSessionAndOffRecordsNothing) {
  Engine engine;
  Outbox& outbox = engine.store().outbox();
  outbox.SetSession("fedcba9876543210fedcba9876543210");
  int heard = 0;
  outbox.SetListener([&heard](const OutboxEvent&) { ++heard; });
  ASSERT_EQ(outbox.Record("analytics", "design", "{}"), 1);
  EXPECT_EQ(outbox.pending().back().session, "fedcba9876543210fedcba9876543210");
  outbox.SetRecording(false);
  // With recording off the result is 0 and not a number; the event is neither pending nor counted
  // as lost, and the listener does not hear of it.
  EXPECT_EQ(outbox.Record("analytics", "design", "{}"), 0);
  EXPECT_EQ(outbox.pending().size(), 1u);
  EXPECT_EQ(outbox.lost(), 0u);
  EXPECT_EQ(heard, 1);
}

// One run on the store in `dir`: records `events`, delivers `deliver`, maybe empties it.
int64_t PlayARun(const TempDir& dir, int events, std::vector<int64_t> deliver, bool clear = false) {
  Engine engine;
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  EXPECT_TRUE(opened.backend) << opened.error;
  // Read before `opened.stored` is moved into the store. It is the last number as the run found
  // it, so each call reports where the run before left off.
  const int64_t last = opened.stored.lastSequence;
  engine.store().Open(std::move(opened.backend), std::move(opened.stored));
  engine.store().outbox().SetSession("0123456789abcdef0123456789abcdef");
  // Destroyed before the engine, as locals go in reverse order, so the store is closed explicitly
  // before this function returns.
  NotedDelivery delivery;
  engine.store().SetDelivery(&delivery);
  Record(engine, events);
  // Clears before the first step, while this run's events are still uncommitted; their numbers
  // count as used all the same.
  if (clear) engine.store().ClearOutbox();
  engine.Step(Engine::kFixedStep);
  // Set after the step, so the events recorded in this run are in the file before they are
  // reported as delivered.
  delivery.toDeliver = std::move(deliver);
  EXPECT_TRUE(engine.Close());
  return last;
}

TEST(OutboxDeliveryTest, TheFileDeletesDeliveredEventsAndNeverNumbersOneAgain) {
  TempDir dir;
  EXPECT_EQ(PlayARun(dir, 4, {}), 0);
  // Finds 4 as the last number, records 5 and 6, and delivers all six, which leaves the file
  // without events.
  EXPECT_EQ(PlayARun(dir, 2, {1, 2, 3, 4, 5, 6}), 4);
  EXPECT_TRUE(ReadOutbox(dir.path()).events.empty());
  EXPECT_EQ(PlayARun(dir, 1, {}), 6) << "the emptied outbox goes on from 7";
  OutboxReadResult read = ReadOutbox(dir.path());
  ASSERT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.events[0].sequence, 7);
  // Records 8 to 10 and clears them before they are written, so the next run must find 10 although
  // no row ever carried it.
  EXPECT_EQ(PlayARun(dir, 3, {}, /*clear=*/true), 7);
  EXPECT_TRUE(ReadOutbox(dir.path()).events.empty()) << "analytics off empties it";
  EXPECT_EQ(PlayARun(dir, 0, {}), 10);
}

TEST(OutboxDeliveryTest, AFileOfTheFirstFormatKeepsItsEventsAndItsNumbers) {
  TempDir dir;
  {
    // The inner scope closes this connection before the backend opens the same file.
    SqliteDatabase db;
    ASSERT_EQ(db.Open(dir.file(), 6 /* read-write, create */), 0);
    // This table has no session column and the file is marked as version 1, so opening it has to
    // bring it up to date without losing rows.
    ASSERT_EQ(db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                      "CREATE TABLE outbox (seq INTEGER PRIMARY KEY, wall_time_ms INTEGER NOT NULL,"
                      " frame INTEGER NOT NULL, service TEXT NOT NULL, event TEXT NOT NULL,"
                      " fields TEXT NOT NULL);"
                      "INSERT INTO outbox VALUES (8, 1, 2, 'analytics', 'design', '{}');"
                      "INSERT INTO prefs VALUES ('CurrentLevel', 3);"
                      "PRAGMA application_id = 1396920912; PRAGMA user_version = 1;"),
              0);
  }
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  EXPECT_EQ(opened.error, "");
  // The last number comes from the highest stored event here, as this file has only its rows to
  // tell.
  EXPECT_EQ(opened.stored.lastSequence, 8);
  EXPECT_EQ(std::get<int>(opened.stored.prefs.at("CurrentLevel")), 3);
  std::vector<OutboxEvent> unsent;
  std::string error;
  ASSERT_TRUE(opened.backend->ReadUnsent(unsent, error)) << error;
  ASSERT_EQ(unsent.size(), 1u);
  EXPECT_EQ(unsent[0].sequence, 8);
  // The old row has no session to offer, so the event reads back with an empty one.
  EXPECT_EQ(unsent[0].session, "");
  // Lets go of the file before PlayARun opens it again.
  opened.backend.reset();
  // Event 8 is delivered and deleted while the new event takes 9, so the numbering carries on
  // across the change of format.
  EXPECT_EQ(PlayARun(dir, 1, {8}), 8);
  OutboxReadResult read = ReadOutbox(dir.path());
  ASSERT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.events[0].sequence, 9);
}

}  // namespace
}  // namespace engine
