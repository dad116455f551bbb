// The ClickHouse store on a real ClickHouse server: the one this test run started (see
// tests/collector/CMakeLists.txt), each test in a database of its own.
#include "collector/ClickHouseEventStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/collector/StoreContract.h"

namespace collector {
namespace {

class ClickHouseEventStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* urlFile = std::getenv("SCRAPBOOK_TEST_CLICKHOUSE");
    std::ifstream in(urlFile ? urlFile : "");
    std::string url;
    std::getline(in, url);
    ASSERT_FALSE(url.empty())
        << "no ClickHouse server for this test run: the test collector.clickhouse_server_start "
           "starts one (run the tests with ctest; its output says why it did not start)";
    std::string error;
    const std::string database = "test_" + std::to_string(std::random_device()());
    ASSERT_TRUE(ClickHouseAddress::Parse(url, database, address_, error)) << error;
    ClickHouseAddress server = address_;
    server.database.clear();
    std::string answer;
    ASSERT_TRUE(ClickHouseClient(server).Run("CREATE DATABASE " + database, answer, error))
        << error;
  }
  void TearDown() override {
    ClickHouseAddress server = address_;
    server.database.clear();
    std::string answer, error;
    ClickHouseClient(server).Run("DROP DATABASE IF EXISTS " + address_.database, answer, error);
  }
  std::unique_ptr<EventStore> Open() {
    std::string error;
    std::unique_ptr<EventStore> store = ClickHouseEventStore::Open(address_, error);
    EXPECT_EQ(error, "");
    return store;
  }

  ClickHouseAddress address_;
};

TEST_F(ClickHouseEventStoreTest, KeepsEachEventOnceAcrossARestart) {
  test::ExpectEachEventOnce([this] { return Open(); });
}

TEST_F(ClickHouseEventStoreTest, CountsTheDashboardsFiguresAsSqliteDoes) {
  std::unique_ptr<EventStore> store = Open();
  ASSERT_TRUE(store);
  test::ExpectSmallCrowdFigures(*store);
}

// Another collector on the same table (or one whose answer from the server was lost) may
// insert a copy: the table merges it away, and FINAL reads as if it had.
TEST_F(ClickHouseEventStoreTest, ACopyThatReachesTheTableIsMergedAway) {
  std::unique_ptr<EventStore> one = Open();
  std::unique_ptr<EventStore> two = Open();
  ASSERT_TRUE(one && two);
  test::StoreAll(*one, {test::Event(1, 1)});  // `two` has read install 1 before this write
  test::StoreAll(*two, {test::Event(2, 1)});
  std::vector<bool> isNew;
  std::string error, answer;
  ASSERT_TRUE(two->Store(std::vector<CollectedEvent>{test::Event(1, 1)}, isNew, error)) << error;
  StoreTotals totals;
  ASSERT_TRUE(one->Totals(totals, error)) << error;
  EXPECT_EQ(totals.events, 2);
  ClickHouseClient client(address_);
  ASSERT_TRUE(client.Run("OPTIMIZE TABLE scrapbook_events FINAL", answer, error)) << error;
  ASSERT_TRUE(client.Run("SELECT count() FROM scrapbook_events", answer, error)) << error;
  EXPECT_EQ(answer, "2\n");
}

TEST(ClickHouseAddressTest, KeepsPasswordsOutOfTheUrl) {
  ClickHouseAddress address;
  std::string error;
  EXPECT_FALSE(ClickHouseAddress::Parse("http://user:secret@127.0.0.1:8123", "", address, error));
  EXPECT_NE(error.find("SCRAPBOOK_CLICKHOUSE_PASSWORD"), std::string::npos) << error;
  EXPECT_EQ(error.find("secret"), std::string::npos);
  EXPECT_FALSE(ClickHouseAddress::Parse("http://127.0.0.1:8123/?password=x", "", address, error));
  EXPECT_FALSE(ClickHouseAddress::Parse("127.0.0.1:8123", "", address, error));
  EXPECT_FALSE(ClickHouseAddress::Parse("http://127.0.0.1:8123", "x; DROP", address, error));
  setenv("SCRAPBOOK_CLICKHOUSE_PASSWORD", "hunter2", 1);
  ASSERT_TRUE(ClickHouseAddress::Parse("http://127.0.0.1:8123/", "db", address, error)) << error;
  unsetenv("SCRAPBOOK_CLICKHOUSE_PASSWORD");
  EXPECT_EQ(address.url, "http://127.0.0.1:8123");
  EXPECT_EQ(address.password, "hunter2");
  EXPECT_EQ(address.Shown().find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace collector
