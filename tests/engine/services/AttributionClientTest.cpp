// The attribution client: which tokens start it, the one error for the others, and that the
// token is never written out in the clear: not in the outbox, not in the log, not on disk.

#include "engine/services/AttributionClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/prefs/OutboxEvent.h"
#include "engine/services/AppToken.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

// The configuration the tests start the client with. The start event test spells out the same
// settings as JSON, where the constructor's last argument appears as allowSuppressLogLevel, so a
// change here has to be made there too.
AttributionConfig GameConfig(std::string token) {
  AttributionConfig config(std::move(token), AttributionEnvironment::Production, true);
  config.SetLogLevel(AttributionLogLevel::Info);
  config.SetSendInBackground(true);
  return config;
}

// Splits log lines into errors and the rest; infos takes lines of whatever level is not Error. The
// sink holds a pointer to this object, so it must not be copied or moved elsewhere while the
// engine can log.
struct Logged {
  explicit Logged(Engine& engine) {
    engine.log().SetSink([this](LogLevel level, std::string_view line) {
      (level == LogLevel::Error ? errors : infos).emplace_back(line);
    });
  }
  std::vector<std::string> errors;
  std::vector<std::string> infos;
};

TEST(AttributionClientTest, OnlyTwelveLowercaseLettersOrDigitsStartTheClient) {
  struct Case {
    std::string token;
    bool valid;
  };
  // Several refused tokens have the right length and fail on one character alone. The one with é
  // has 11 characters but 12 bytes in UTF-8, and the one with the zero byte is joined as a
  // std::string because a plain literal would be cut off there.
  const Case cases[] = {
      {"abc123def456", true},   {"000000000000", true},
      {"zzzzzzzzzzzz", true},   {"", false},
      {"abc", false},           {"abc123def45", false},
      {"abc123def4567", false}, {"Abc123def456", false},
      {"abc123def45 ", false},  {"abc-23def456", false},
      {"abc_23def456", false},  {"abc\"23def456", false},
      {"abc123déf45", false},   {std::string("abc123") + '\0' + "def45", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.token));
    // A new engine for each case, because an error is reported once per run and a shared engine
    // would hide the later ones.
    Engine engine;
    Logged log(engine);
    EXPECT_EQ(AttributionClient::IsValidAppToken(c.token), c.valid);
    EXPECT_EQ(engine.services().attribution.Start(GameConfig(c.token)), c.valid);
    EXPECT_EQ(engine.services().attribution.started(), c.valid);
    EXPECT_EQ(engine.store().outbox().pending().size(), c.valid ? 1u : 0u);
    ASSERT_EQ(log.errors.size(), c.valid ? 0u : 1u);
    if (!c.valid) {
      EXPECT_NE(log.errors[0].find("SCRAPBOOK_APP_TOKEN"), std::string::npos) << log.errors[0];
      EXPECT_NE(log.errors[0].find("not started"), std::string::npos) << log.errors[0];
      // An empty token would be found at position 0 of any line, so very short tokens are left out
      // of this check.
      if (c.token.size() > 2) {
        EXPECT_EQ(log.errors[0].find(c.token), std::string::npos);
      }
    }
  }
}

TEST(AttributionClientTest, ABadTokenIsReportedOncePerRunHoweverOftenTheGameStartsIt) {
  Engine engine;
  Logged log(engine);
  for (int load = 0; load < 3; ++load) engine.services().attribution.Start(GameConfig("short"));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AttributionClientTest, TheStartEventCarriesTheConfigurationAndTheMaskedToken) {
  Engine engine;
  Logged log(engine);
  GameObject* object = GameObject::Create(std::string(AttributionClient::kObjectName));
  // The component is in place before Start, which is why the event below says sceneComponent is
  // true.
  auto* component = object->AddComponent<AttributionComponent>();
  EXPECT_EQ(engine.services().attribution.component(), component);
  ASSERT_TRUE(engine.services().attribution.Start(GameConfig("k7q2m9x4b1z8")));

  auto pending = engine.store().outbox().pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].service, "attribution");
  EXPECT_EQ(pending[0].name, "start");
  // Both sides are parsed, so key order and spacing do not matter. The mask keeps the first two
  // characters and puts ten stars for the rest, which leaves the length at 12.
  EXPECT_EQ(nlohmann::json::parse(pending[0].fields), nlohmann::json::parse(R"({
      "appToken": "k7**********", "environment": "production", "allowSuppressLogLevel": true,
      "logLevel": "info", "sendInBackground": true, "sceneComponent": true})"));
  ASSERT_EQ(log.infos.size(), 1u);
  EXPECT_NE(log.infos[0].find("k7**********"), std::string::npos);
  // Three characters are one more than the mask shows, so finding them would mean the token got
  // past it.
  EXPECT_EQ(ToJsonLine(pending[0]).find("k7q"), std::string::npos);

  Destroy(object);
  // The client is asked for its component only after a step has followed Destroy; by then it must
  // have let go of the pointer.
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(engine.services().attribution.component(), nullptr);
}

TEST(AttributionClientTest, ASuppressedLogStaysQuiet) {
  Engine engine;
  Logged log(engine);
  AttributionConfig config = GameConfig("k7q2m9x4b1z8");
  // Suppressing silences the log line only: the start event is still recorded.
  config.SetLogLevel(AttributionLogLevel::Suppress);
  EXPECT_TRUE(engine.services().attribution.Start(config));
  EXPECT_TRUE(log.infos.empty());
  EXPECT_EQ(engine.store().outbox().pending().size(), 1u);
}

TEST(AttributionClientTest, TheTokenIsNowhereInTheSaveFiles) {
  const std::string token = "q8w7e6r5t4y3";
  test::TempDir dir;
  {
    // The engine lives in this inner scope so the files are searched twice, once while the store
    // is open and again after the engine is destroyed.
    Engine engine;
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_TRUE(opened.backend);
    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    ASSERT_TRUE(engine.services().attribution.Start(GameConfig(token)));
    // Events are committed at the end of a frame, so without this step the first search could run
    // before the start event was written.
    engine.Step(Engine::kFixedStep);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(test::ReadBytes(entry.path()).find(token.substr(0, 3)), std::string::npos)
          << entry.path() << " while the game runs";
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(test::ReadBytes(entry.path()).find(token.substr(0, 3)), std::string::npos)
        << entry.path();
  }
}

TEST(AttributionClientTest, TheBuildsAppTokenIsAValidOne) {
  // Reads the token this build was given and not a fixture, so the result depends on how the build
  // was set up.
  EXPECT_TRUE(AttributionClient::IsValidAppToken(AppToken()))
      << "set SCRAPBOOK_APP_TOKEN to 12 lowercase letters or digits";
}

}  // namespace
}  // namespace engine
