// The browser save's one text: what a commit writes reads back the same, type by type, and a
// text that cannot be used is refused with its reason (the backend then keeps it aside).
#include "platform/web/SavedGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform::web {
namespace {

using engine::PrefValue;

// Makes a game holding a single commit. Each change points at the value inside the caller's prefs
// instead of copying it, so prefs must stay alive and unresized until Apply returns. The loop
// binds by reference for the same reason: the address of a loop copy would dangle.
SavedGame Committed(const std::vector<std::pair<std::string, PrefValue>>& prefs,
                    const std::vector<engine::OutboxEvent>& events) {
  std::vector<engine::PrefChange> changes;
  for (const auto& [key, value] : prefs) changes.push_back({key, &value});
  SavedGame saved;
  saved.Apply({changes, events});
  return saved;
}

// Sends the game through its text and back, so later checks see only what the text carries. A
// failed parse is a non-fatal failure, and the empty game returned then keeps the optional from
// being dereferenced while it holds nothing.
SavedGame Reread(const SavedGame& saved) {
  std::string reason;
  std::optional<SavedGame> read = SavedGame::Parse(saved.Text(), reason);
  EXPECT_TRUE(read) << reason << " in " << saved.Text();
  return read ? std::move(*read) : SavedGame{};
}

TEST(SavedGameTest, EveryPrefReadsBackWithItsTypeAndValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The values are picked for what a text loses easily: the lowest int, floats with no short exact
  // decimal, NaN and the infinities, for which JSON has no number, then quotes, a backslash, a
  // newline, a non-ASCII letter and an empty key.
  SavedGame saved = Reread(Committed({{"level", 3},
                                      {"lowest", std::numeric_limits<int>::min()},
                                      {"volume", 0.1f},
                                      {"tiny", 1e-30f},
                                      {"nan", nan},
                                      {"inf", inf},
                                      {"-inf", -inf},
                                      {"name", std::string("Ann \"the\" \xC3\xA9 \\ \n")},
                                      {"", std::string()}},
                                     {}));
  const engine::Prefs::Values values = saved.Stored().prefs;
  // Stops the test if a pref was lost, since at() would throw on a missing key.
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(std::get<int>(values.at("level")), 3);
  EXPECT_EQ(std::get<int>(values.at("lowest")), std::numeric_limits<int>::min());
  // Compared exactly, not within a tolerance, so the text must carry enough digits to restore the
  // same float. std::get also throws if the value came back as another type.
  EXPECT_EQ(std::get<float>(values.at("volume")), 0.1f);
  EXPECT_EQ(std::get<float>(values.at("tiny")), 1e-30f);
  // NaN is unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(std::get<float>(values.at("nan"))));
  EXPECT_EQ(std::get<float>(values.at("inf")), inf);
  EXPECT_EQ(std::get<float>(values.at("-inf")), -inf);
  EXPECT_EQ(std::get<std::string>(values.at("name")), "Ann \"the\" \xC3\xA9 \\ \n");
  EXPECT_EQ(std::get<std::string>(values.at("")), "");
}

TEST(SavedGameTest, DeletionsAndLaterCommitsReplaceEarlierValues) {
  SavedGame saved = Committed({{"a", 1}, {"b", 2}}, {});
  // A null value pointer is what marks a deletion.
  std::vector<engine::PrefChange> changes = {{"a", nullptr}};
  // Named so that it outlives the Apply call that reads it through a pointer. It also turns "b"
  // from an int into a string, so the old type must go along with the old value.
  const PrefValue text = std::string("two");
  changes.push_back({"b", &text});
  saved.Apply({changes, {}});
  const engine::Prefs::Values values = Reread(saved).Stored().prefs;
  EXPECT_EQ(values.count("a"), 0u);
  EXPECT_EQ(std::get<std::string>(values.at("b")), "two");
}

TEST(SavedGameTest, DeliveredEventsLeaveWithTheirSessionsKeptAndTheNumberingGoesOn) {
  std::vector<engine::OutboxEvent> events(3);
  for (int i = 0; i < 3; ++i) {
    events[i].sequence = i + 1;
    events[i].service = "analytics";
    events[i].name = "design";
    events[i].fields = "{}";
    // The session ends in the zero-based index while sequences start at 1, so event 2 carries the
    // session ending in 1. A mix-up between events would show.
    events[i].session = "fedcba9876543210fedcba987654321" + std::to_string(i);
  }
  SavedGame saved = Committed({}, events);
  const std::vector<int64_t> some = {1, 3};
  // The third member lists the sequence numbers to remove. Taking 1 and 3 leaves the middle event,
  // so removal has to go by number and not by position or up to a highest one.
  saved.Apply({{}, {}, some});
  SavedGame read = Reread(saved);
  ASSERT_EQ(read.Events().size(), 1u);
  EXPECT_EQ(read.Events()[0].sequence, 2);
  EXPECT_EQ(read.Events()[0].session, "fedcba9876543210fedcba9876543211");
  const std::vector<int64_t> rest = {2};
  read.Apply({{}, {}, rest});
  SavedGame emptied = Reread(read);
  EXPECT_TRUE(emptied.Events().empty());
  // No event is left to take the number from, so the text must store it by itself. Restarting at 1
  // would reuse numbers already given out.
  EXPECT_EQ(emptied.Stored().lastSequence, 3) << "an emptied outbox goes on from 4";
  SavedGame cleared = Committed({}, events);
  cleared.Apply({{}, {}, {}, /*clearOutbox=*/true});
  EXPECT_TRUE(Reread(cleared).Events().empty());
}

TEST(SavedGameTest, EventsAreKeptInOrderAndNumberingGoesOnAfterTheLast) {
  SavedGame saved = Committed({}, {{1, 1700000000000, 0, "analytics", "start", "{}", ""},
                                   {2, 1700000000001, 3, "publisher", "level", "{\"n\":1}", ""}});
  // The jump from 2 to 7 is deliberate: sequences need to rise but not to be adjacent, and the
  // last one is 7, not the count of 3.
  saved.Apply(
      {{}, std::vector<engine::OutboxEvent>{{7, 1700000000002, 9, "attribution", "x", "", ""}}});
  SavedGame read = Reread(saved);
  EXPECT_EQ(read.Stored().lastSequence, 7);
  EXPECT_EQ(read.Text(), saved.Text());
  // Pins the written form: fields is nested as an object, not as a quoted string, and the event
  // closes right after it, so an empty session writes no key.
  EXPECT_NE(read.Text().find("{\"seq\":2,\"wallTimeMs\":1700000000001,\"frame\":3,\"service\":"
                             "\"publisher\",\"event\":\"level\",\"fields\":{\"n\":1}}"),
            std::string::npos);
}

TEST(SavedGameTest, PastItsBoundTheOutboxDropsTheOldestAndTheTextCountsThem) {
  struct Case {
    const char* name;
    size_t idBytes;  // of each event's fields
    int events;      // recorded in commits of 100
    bool b_byBytes;  // the bytes bound is reached before the number
  };
  // Both event counts are multiples of 100, because the loop below always records full batches and
  // would otherwise pass the expected last sequence.
  const Case cases[] = {{"by number", 0, 2500, false}, {"by bytes", 1000, 400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedGame saved;
    uint64_t dropped = 0;
    for (int first = 1; first <= c.events; first += 100) {
      std::vector<engine::OutboxEvent> events;
      for (int seq = first; seq < first + 100; ++seq)
        events.push_back({seq, 0, 0, "analytics", "design",
                          "{\"id\":\"" + std::string(c.idBytes, 'x') + "\"}", ""});
      // Apply returns how many events that one commit pushed out, so the sum must match the total
      // kept in the text.
      dropped += saved.Apply({{}, events});
    }
    SavedGame read = Reread(saved);
    EXPECT_EQ(read.Text(), saved.Text());
    EXPECT_EQ(read.droppedEvents(), dropped) << "the count is kept in the text";
    const nlohmann::json outbox = nlohmann::json::parse(read.Text())["outbox"];
    ASSERT_EQ(outbox.size() + dropped, static_cast<size_t>(c.events));
    // An array of n events has two brackets and n - 1 commas, n + 1 characters in all: 3 events
    // have 4.
    const size_t bytes = outbox.dump().size() - outbox.size() - 1;  // no brackets or commas
    if (c.b_byBytes) {
      EXPECT_LE(bytes, SavedGame::kOutboxBound.maxBytes);
      // Guards against dropping too much: the bytes kept must still exceed nine tenths of the
      // bound.
      EXPECT_GT(bytes, SavedGame::kOutboxBound.maxBytes * 9 / 10) << "no more than it must";
    } else {
      EXPECT_EQ(outbox.size(), SavedGame::kOutboxBound.maxEvents);
    }
    // With 300 of 400 events kept, the first would be 400 - 300 + 1 = 101.
    EXPECT_EQ(outbox.front()["seq"], c.events - outbox.size() + 1) << "the newest are kept";
    EXPECT_EQ(outbox.back()["seq"], c.events);
  }
}

TEST(SavedGameTest, ATextThatCannotBeUsedIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each text breaks one rule. 4294967296 is 2^32, too large for an int; a pref with both an int
  // and a float is ambiguous; and a repeated seq of 2 fails at event 1, counted from 0, because
  // sequences must strictly rise.
  const Case cases[] = {
      {"", "it is not JSON"},
      {"{\"format\":1,\"prefs\":{\"x\":", "it is not JSON"},
      {"[1,2]", "it is not a JSON object"},
      {"{\"format\":2,\"prefs\":{},\"outbox\":[]}", "its format is not version 1"},
      {"{\"prefs\":{},\"outbox\":[]}", "its format is not version 1"},
      {"{\"format\":1,\"outbox\":[]}", "its prefs or outbox is missing"},
      {"{\"format\":1,\"prefs\":[],\"outbox\":[]}", "its prefs or outbox is missing"},
      {"{\"format\":1,\"prefs\":{\"x\":{\"bool\":true}},\"outbox\":[]}",
       "the pref \"x\" holds no value the game knows"},
      {"{\"format\":1,\"prefs\":{\"x\":{\"int\":4294967296}},\"outbox\":[]}",
       "the pref \"x\" holds no value the game knows"},
      {"{\"format\":1,\"prefs\":{\"x\":{\"int\":1,\"float\":2}},\"outbox\":[]}",
       "the pref \"x\" holds no value the game knows"},
      {"{\"format\":1,\"prefs\":{\"x\":{\"float\":\"big\"}},\"outbox\":[]}",
       "the pref \"x\" holds no value the game knows"},
      {"{\"format\":1,\"prefs\":{},\"outbox\":[{\"seq\":1}]}",
       "event 0 of the outbox is malformed or out of order"},
      {"{\"format\":1,\"prefs\":{},\"outbox\":[{\"seq\":2,\"wallTimeMs\":0,\"frame\":0,"
       "\"service\":\"a\",\"event\":\"b\",\"fields\":{}},{\"seq\":2,\"wallTimeMs\":0,"
       "\"frame\":0,\"service\":\"a\",\"event\":\"b\",\"fields\":{}}]}",
       "event 1 of the outbox is malformed or out of order"},
      {"{\"format\":1,\"prefs\":{},\"outbox\":[],\"outboxDropped\":-1}",
       "its outboxDropped is not a count"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by one case cannot satisfy the next.
    std::string reason;
    EXPECT_FALSE(SavedGame::Parse(c.text, reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

}  // namespace
}  // namespace platform::web
