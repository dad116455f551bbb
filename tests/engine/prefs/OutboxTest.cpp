// The outbox: numbering, stamping, the listener, and JSON lines that always parse.

#include "engine/prefs/Outbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/main/Engine.h"
#include "engine/services/EventFields.h"

namespace engine {
namespace {

int64_t NowMs() {
  using namespace std::chrono;
  // Uses the system clock, since the test brackets the wall time stamped on the events between two
  // of these readings.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(OutboxTest, EventsAreNumberedOnFromTheStoredOnesAndStampedWithTheirFrame) {
  Engine engine;
  Outbox& outbox = engine.store().outbox();
  // Stands for a store whose last event was 41, so the next one must be 42.
  outbox.ContinueAfter(41);
  std::vector<OutboxEvent> seen;
  outbox.SetListener([&](const OutboxEvent& event) { seen.push_back(event); });
  int64_t before = NowMs();
  outbox.Record("test", "first", "{}");
  engine.Step(Engine::kFixedStep);
  engine.Step(Engine::kFixedStep);
  // Recorded after two steps, hence frame 2. No step follows, so this event is still pending at
  // the end while the first has been committed.
  outbox.Record("test", "second", "{\"n\":2}");
  int64_t after = NowMs();

  ASSERT_EQ(seen.size(), 2u) << "the listener sees each event as it is recorded";
  EXPECT_EQ(seen[0].sequence, 42);
  EXPECT_EQ(seen[1].sequence, 43);
  EXPECT_EQ(seen[0].frame, 0u);
  EXPECT_EQ(seen[1].frame, 2u);
  EXPECT_GE(seen[0].wallTimeMs, before);
  EXPECT_LE(seen[1].wallTimeMs, after);
  EXPECT_EQ(outbox.pending().size(), 1u) << "the first went with the first frame's commit";
  EXPECT_EQ(outbox.lastSequence(), 43);
}

TEST(OutboxTest, AJsonLineParsesWhateverTheNamesAndFieldsHoldAndHasNoLineBreak) {
  // The zero byte is added as a char because a string built from a literal would stop there.
  const std::string awkward[] = {
      "plain",
      "quote \" backslash \\ slash /",
      "line\nbreak\ttab\r",
      std::string("control \x01\x1f and zero ") + '\0' + " byte",
      "unicode ✂ пример 例 😀",
  };
  for (const std::string& text : awkward) {
    SCOPED_TRACE(text);
    // The same text serves as service, event, field name and field value, so escaping is tested in
    // each place it can appear.
    OutboxEvent event{
        7,    1700000000123,
        12,   text,
        text, EventFields().AddText(text, text).AddNumber("n", -5).AddFlag("b", true).Take()};
    std::string line = ToJsonLine(event);
    // A raw line break would split one event over two lines; it has to appear escaped, and the
    // parsed text must still contain it.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["seq"], 7);
    EXPECT_EQ(parsed["wallTimeMs"], 1700000000123);
    EXPECT_EQ(parsed["frame"], 12);
    EXPECT_EQ(parsed["service"], text);
    EXPECT_EQ(parsed["event"], text);
    EXPECT_EQ(parsed["fields"][text], text);
    EXPECT_EQ(parsed["fields"]["n"], -5);
    EXPECT_EQ(parsed["fields"]["b"], true);
  }
}

TEST(OutboxTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string broken[] = {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  for (const std::string& text : broken) {
    SCOPED_TRACE(testing::PrintToString(text));
    // The parser rejects invalid UTF-8 with an exception, so parsing at all shows the bytes were
    // replaced before they reached the JSON.
    nlohmann::json parsed = nlohmann::json::parse(EventFields().AddText("t", text).Take());
    std::string value = parsed["t"];
    // These three bytes are the UTF-8 form of the replacement character U+FFFD.
    EXPECT_NE(value.find("\xef\xbf\xbd"), std::string::npos);
  }
  // With no fields added the result is still a valid, empty object.
  EXPECT_EQ(EventFields().Take(), "{}");
}

}  // namespace
}  // namespace engine
