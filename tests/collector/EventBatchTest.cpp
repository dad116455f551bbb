#include "collector/EventBatch.h"

#include <gtest/gtest.h>

#include "tests/collector/CollectorEvents.h"

namespace collector {
namespace {

using test::Event;
using test::Line;

const std::string kGood =
    R"({"install":"0123456789abcdef0123456789abcdef","session":"fedcba9876543210fedcba9876543210",)"
    R"("seq":7,"wallTimeMs":1700000000000,"frame":3,"service":"analytics","event":"progression",)"
    R"("fields":{"status":"complete","level":"12"}})";

std::string With(const std::string& from, const std::string& to) {
  std::string line = kGood;
  const size_t at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return line.replace(at, from.size(), to);
}

TEST(EventBatchTest, AGoodLineIsReadWithWhatTheDashboardCountsBy) {
  ParsedBatch batch = ParseBatch(kGood + "\r\n\n", 42);
  ASSERT_EQ(batch.error, "");
  ASSERT_EQ(batch.events.size(), 1u);
  const CollectedEvent& event = batch.events[0];
  EXPECT_EQ(event.install, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(event.seq, 7);
  EXPECT_EQ(event.frame, 3);
  EXPECT_EQ(event.level, 12);
  EXPECT_EQ(event.detail, "complete");
  EXPECT_EQ(event.fields, R"({"level":"12","status":"complete"})");
  EXPECT_EQ(event.receivedMs, 42);

  ParsedBatch design = ParseBatch(Line(Event(1, 1, "analytics", "design", "ChangePage")), 0);
  ASSERT_EQ(design.error, "");
  EXPECT_EQ(design.events[0].detail, "ChangePage");
  EXPECT_EQ(design.events[0].level, 0);
}

// Each line is refused, the whole batch with it, by a message naming the line and the field.
TEST(EventBatchTest, ABadLineRefusesTheBatchNamingTheField) {
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"not json", "line 2: not JSON"},
      {"[1,2]", "line 2: not a JSON object"},
      {With(R"("frame":3,)", ""), "line 2: frame: missing"},
      {With(R"("frame":3)", R"("frame":3,"extra":1)"), R"(line 2: "extra" is not a field)"},
      {With("0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDEF"),
       "line 2: install: must be 32 of 0-9 a-f"},
      {With("fedcba9876543210fedcba9876543210", "fedcba98"), "line 2: session:"},
      {With(R"("seq":7)", R"("seq":0)"), "line 2: seq: must be a whole number from 1"},
      {With(R"("seq":7)", R"("seq":-7)"), "line 2: seq:"},
      {With(R"("seq":7)", R"("seq":9223372036854775808)"), "line 2: seq:"},
      {With(R"("seq":7)", R"("seq":7.5)"), "line 2: seq:"},
      {With(R"("seq":7)", R"("seq":"7")"), "line 2: seq:"},
      {With("1700000000000", "-1"), "line 2: wallTimeMs:"},
      {With("1700000000000", "253402300800000"), "line 2: wallTimeMs:"},
      {With(R"("frame":3)", R"("frame":-3)"), "line 2: frame:"},
      {With(R"("analytics")", R"("ana lytics")"), "line 2: service:"},
      {With(R"("progression")", R"("")"), "line 2: event:"},
      {With(R"({"status":"complete","level":"12"})", "[]"),
       "line 2: fields: must be a JSON object"},
      {With(R"("level":"12")", R"("level":"12","deep":{"a":1})"), "line 2: fields.deep:"},
      {With(R"("level":"12")", R"("level":"12","long":")" + std::string(300, 'x') + "\""),
       "line 2: fields.long: longer than 256"},
      {With(R"("status":"complete")", R"("status":"done")"), "line 2: fields.status:"},
      {With(R"("level":"12")", R"("level":"012")"), "line 2: fields.level:"},
      {With(R"("level":"12")", R"("level":12)"), "line 2: fields.level:"},
      {With(R"("level":"12")", R"("level":"1000000")"), "line 2: fields.level:"},
      {With("fedcba9876543210", "fedcba987654321\xff"), "line 2: not JSON (or not UTF-8)"},
      {With("0123456789abcdef0123456789abcdef", "1123456789abcdef0123456789abcdef"),
       "line 2: install: a batch holds the events of one install"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ParsedBatch batch = ParseBatch(kGood + "\n" + c.line + "\n" + kGood, 0);
    EXPECT_EQ(batch.error.rfind(c.error, 0), 0u) << batch.error;
    EXPECT_TRUE(batch.events.empty());
  }
}

TEST(EventBatchTest, ABatchHoldsOneToAThousandEvents) {
  EXPECT_EQ(ParseBatch("", 0).error, "the batch holds no event");
  EXPECT_EQ(ParseBatch("\n\r\n", 0).error, "the batch holds no event");
  std::string full;
  for (int seq = 1; seq <= static_cast<int>(kMaxBatchEvents); ++seq) full += Line(Event(1, seq));
  EXPECT_EQ(ParseBatch(full, 0).events.size(), kMaxBatchEvents);
  ParsedBatch over = ParseBatch(full + Line(Event(1, 1001)), 0);
  EXPECT_EQ(over.error, "more than 1000 events in one batch");
  EXPECT_TRUE(over.events.empty());
}

}  // namespace
}  // namespace collector
