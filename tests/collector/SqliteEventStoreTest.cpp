#include "collector/SqliteEventStore.h"

#include <gtest/gtest.h>

#include "tests/collector/StoreContract.h"
#include "tests/engine/prefs/TempDir.h"

namespace collector {
namespace {

using engine::test::TempDir;

std::unique_ptr<EventStore> OpenIn(const TempDir& dir) {
  std::string error;
  std::unique_ptr<EventStore> store = SqliteEventStore::Open(dir.path() / "events.sqlite", error);
  EXPECT_EQ(error, "");
  return store;
}

TEST(SqliteEventStoreTest, KeepsEachEventOnceAcrossARestart) {
  TempDir dir;
  test::ExpectEachEventOnce([&dir] { return OpenIn(dir); });
}

TEST(SqliteEventStoreTest, CountsTheDashboardsFigures) {
  TempDir dir;
  std::unique_ptr<EventStore> store = OpenIn(dir);
  ASSERT_TRUE(store);
  test::ExpectSmallCrowdFigures(*store);
}

TEST(SqliteEventStoreTest, LeavesAFileOfAnotherProgramAlone) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "game.sqlite";
  {
    engine::SqliteDatabase other;
    ASSERT_EQ(other.Open(file, 6 /* read-write, create */), 0);
    ASSERT_EQ(other.Exec("CREATE TABLE prefs (key TEXT)"), 0);
  }
  const std::string before = engine::test::ReadBytes(file);
  std::string error;
  EXPECT_FALSE(SqliteEventStore::Open(file, error));
  EXPECT_EQ(error, "the store " + file.string() +
                       " is not a scrapbook collector's store; it is left alone");
  EXPECT_EQ(engine::test::ReadBytes(file), before);
  EXPECT_FALSE(SqliteEventStore::Open(dir.path() / "no" / "such" / "folder.sqlite", error));
  EXPECT_NE(error.find("cannot open the store"), std::string::npos) << error;
}

}  // namespace
}  // namespace collector
