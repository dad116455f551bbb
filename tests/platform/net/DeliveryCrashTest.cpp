// The prefs crash test with a collector: the writer sends its events as the game does and is
// killed at random moments, again and again; after the last kill a run that only delivers
// empties its outbox. The collector then holds every event the writer recorded, each once.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/main/Engine.h"
#include "engine/services/AnalyticsIds.h"
#include "platform/net/Uploader.h"
#include "platform/sqlite/OutboxReader.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "tests/platform/net/RealCollector.h"
#include "tests/support/CrashWriter.h"

namespace platform::net {
namespace {

using engine::test::CrashWriter;
using test::RealCollector;
using test::TempDir;

constexpr int kKills = 20;

// What the writer's store recorded: its last number, once its outbox is delivered.
int64_t DeliverTheRest(const std::filesystem::path& dataDir, const std::string& url) {
  engine::Engine engine;
  engine::SqliteOpenResult opened = engine::SqliteStoreBackend::Open(dataDir);
  EXPECT_TRUE(opened.backend) << opened.error;
  const int64_t recorded = opened.stored.lastSequence;
  engine.store().Open(std::move(opened.backend), std::move(opened.stored));
  Uploader uploader(url, engine::InstallId(engine.store().prefs()),
                    [](const std::string& line) { ADD_FAILURE() << line; });
  engine.store().SetDelivery(&uploader);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (uploader.unsent() > 0 && std::chrono::steady_clock::now() < until) {
    engine.store().Commit();
    std::this_thread::yield();
  }
  EXPECT_EQ(uploader.unsent(), 0u) << "the collector did not take the rest within 60 s";
  EXPECT_TRUE(engine.Close());
  return recorded;
}

TEST(DeliveryCrashTest, AfterAnyKillAndARestartTheCollectorHoldsEveryRecordedEventOnce) {
  RealCollector collector;
  TempDir dir;
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  int progress = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    CrashWriter writer(dir.path(), collector.url());
    ASSERT_TRUE(writer.started());
    writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20), progress + 1);
    writer.ReadUntil(std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random)));
    const int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself with status " << status;
    progress = std::max(progress, writer.report().frame);
  }
  const int64_t recorded = DeliverTheRest(dir.path(), collector.url());
  ASSERT_GT(recorded, 0);
  EXPECT_TRUE(engine::ReadOutbox(dir.path()).events.empty());

  engine::SqliteDatabase store;
  ASSERT_EQ(store.Open(collector.file(), 1 /* read-only */), 0);
  engine::SqliteStatement held;
  ASSERT_EQ(held.Prepare(store,
                         "SELECT count(*), count(DISTINCT install), min(seq), max(seq)"
                         " FROM events"),
            0);
  ASSERT_EQ(held.Step(), 100 /* a row */);
  EXPECT_EQ(held.ColumnInt64(0), recorded) << "stored = recorded";
  EXPECT_EQ(held.ColumnInt64(1), 1);
  EXPECT_EQ(held.ColumnInt64(2), 1);
  EXPECT_EQ(held.ColumnInt64(3), recorded);
  EXPECT_EQ(collector.stats().stored, recorded);
  // What a kill cut short after the collector stored it came again, and was dropped.
  std::printf("delivery crash test: %lld events recorded and stored, %lld copies dropped\n",
              static_cast<long long>(recorded),
              static_cast<long long>(collector.stats().duplicates.load()));
}

}  // namespace
}  // namespace platform::net
