// What the analytics client and the publisher's kit put in the outbox, and the kit's overlay.

#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// One row of the table: send makes a single call on the services, and the other members say what
// the outbox must then hold. The call member is only a label for failure messages.
struct EventCase {
  const char* call;
  std::function<void(Services&)> send;
  const char* service;
  const char* event;
  const char* fields;  // JSON
};

TEST(ServicesTest, EachCallRecordsOneEventWithItsFields) {
  // The analytics level is passed and stored as a string, while the publisher's level and attempt
  // are numbers. The JSON comparison tells "1" from 1, so the two forms cannot be swapped.
  const EventCase cases[] = {
      {"initialise", [](Services& s) { s.analytics.Initialize(); }, "analytics", "initialize",
       "{}"},
      {"progression start",
       [](Services& s) { s.analytics.NewProgressionEvent(ProgressionStatus::Start, "1"); },
       "analytics", "progression", R"({"status":"start","level":"1"})"},
      {"progression complete",
       [](Services& s) { s.analytics.NewProgressionEvent(ProgressionStatus::Complete, "10"); },
       "analytics", "progression", R"({"status":"complete","level":"10"})"},
      {"design", [](Services& s) { s.analytics.NewDesignEvent("StickerPeel"); }, "analytics",
       "design", R"({"id":"StickerPeel"})"},
      {"game start", [](Services& s) { s.publisher.OnGameStarted(); }, "publisher", "game_start",
       "{}"},
      {"level start", [](Services& s) { s.publisher.OnLevelStarted(0, 1); }, "publisher",
       "level_start", R"({"level":0,"attempt":1})"},
      {"level complete", [](Services& s) { s.publisher.OnLevelCompleted(4, 1); }, "publisher",
       "level_complete", R"({"level":4,"attempt":1})"},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.call);
    // A new engine for each row, so the single pending event can only come from this row's call.
    Engine engine;
    c.send(engine.services());
    auto pending = engine.store().outbox().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].service, c.service);
    EXPECT_EQ(pending[0].name, c.event);
    EXPECT_EQ(nlohmann::json::parse(pending[0].fields), nlohmann::json::parse(c.fields));
  }
}

TEST(ServicesTest, EventsGoInTheSameEndOfFrameCommitAsThePrefs) {
  Engine engine;
  // Casting to a reference throws if the backend is of another type, so this test relies on a new
  // engine starting with the in-memory store.
  auto& memory = dynamic_cast<MemoryStoreBackend&>(engine.store().backend());
  engine.services().analytics.NewDesignEvent("Stick");  // before Initialize: kept all the same
  engine.services().analytics.Initialize();
  PlayerPrefs::SetInt("GameTutorial_1", 1);
  // Nothing reaches the backend before the frame ends, neither the two events nor the pref.
  EXPECT_TRUE(memory.committedEvents().empty());
  engine.Step(Engine::kFixedStep);
  // A single commit carries all three, so events and prefs from one frame cannot be saved apart.
  // The events keep the order of the calls, which puts design before initialize.
  EXPECT_EQ(memory.commitCount(), 1);
  ASSERT_EQ(memory.committedEvents().size(), 2u);
  EXPECT_EQ(memory.committedEvents()[0].name, "design");
  EXPECT_EQ(memory.committedPrefs().count("GameTutorial_1"), 1u);
}

TEST(ServicesTest, TheDebugOverlayIsShownUntilHiddenAndListsTheKitsLastEvents) {
  Engine engine;
  PublisherKit& kit = engine.services().publisher;
  EXPECT_FALSE(kit.debugOverlay().hidden());
  kit.OnGameStarted();
  kit.HideDebugOverlay();
  EXPECT_TRUE(kit.debugOverlay().hidden());
  // The one pending event is the game start recorded before the overlay was hidden.
  EXPECT_EQ(engine.store().outbox().pending().size(), 1u) << "hiding is not an event";
  // Hiding does not stop the overlay from collecting lines. The game start and levels 0 to 9 make
  // eleven lines, and only the newest kLineCount stay: levels 2 to 9, which is eight. The game
  // start and levels 0 and 1 have dropped off the front.
  for (int level = 0; level < 10; ++level) kit.OnLevelStarted(level, 1);
  const auto& lines = kit.debugOverlay().lines();
  ASSERT_EQ(lines.size(), PublisherDebugOverlay::kLineCount);
  EXPECT_EQ(lines.front(), "level start: level 2, attempt 1");
  EXPECT_EQ(lines.back(), "level start: level 9, attempt 1");
}

}  // namespace
}  // namespace engine
