/*
 * Drives the outbox sender by hand, with the test acting as both clock and collector. Events go in
 * through Add, NextBatch gives out a request body for a given time, and Answered feeds back a
 * reply. What a reply settles is collected through TakeDelivered, and lines for the log through
 * TakeMessages. Times and replies are plain values, so waits of any length are tested without
 * sleeping or a network.
 */
#include "engine/services/OutboxSender.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

const std::string kInstall = "0123456789abcdef0123456789abcdef";
const std::string kSession = "fedcba9876543210fedcba9876543210";

// Makes events for the sequence numbers from first to last, both included. The wall time and frame
// follow from the number, so event 1 has 1000 ms and frame 1, which the body check relies on.
std::vector<OutboxEvent> Events(int64_t first, int64_t last) {
  std::vector<OutboxEvent> events;
  for (int64_t seq = first; seq <= last; ++seq) {
    OutboxEvent& event = events.emplace_back();
    event.sequence = seq;
    event.wallTimeMs = 1000 * seq;
    event.frame = static_cast<uint64_t>(seq);
    event.service = "analytics";
    event.name = "design";
    event.fields = "{\"id\":\"Stick\"}";
    event.session = kSession;
  }
  return events;
}

// The ranges are pasted in as raw text, which lets a test pass broken JSON. The -1 means the
// answer names no retry delay.
CollectorAnswer Acked(const std::string& ranges) {
  return {200, "{\"acked\":" + ranges + ",\"duplicates\":0,\"stored\":1}", -1, ""};
}

std::vector<int64_t> Delivered(OutboxSender& sender) {
  std::vector<int64_t> seqs;
  sender.TakeDelivered(seqs);
  return seqs;
}

// Taking also removes the lines, so a second call shows only what was said since the first.
std::vector<std::string> Messages(OutboxSender& sender) {
  std::vector<std::string> lines;
  sender.TakeMessages(lines);
  return lines;
}

TEST(OutboxSenderTest, SendsEachEventWithItsInstallAndSessionInBatchesInOrder) {
  OutboxSender sender(kInstall, "http://c", 1);
  sender.Add(Events(1, 600));
  std::optional<OutboxBatch> batch = sender.NextBatch(0);
  ASSERT_TRUE(batch);
  ASSERT_EQ(batch->seqs.size(), OutboxSender::kBatchEvents);
  EXPECT_EQ(batch->seqs.front(), 1);
  EXPECT_EQ(batch->seqs.back(), 250);
  // The body holds one JSON object per line, so the text up to the first line break is event 1.
  const std::string first = batch->body.substr(0, batch->body.find('\n'));
  EXPECT_EQ(nlohmann::json::parse(first),
            nlohmann::json::parse(R"({"install":")" + kInstall + R"(","session":")" + kSession +
                                  R"(","seq":1,"wallTimeMs":1000,"frame":1,"service":"analytics",)"
                                  R"("event":"design","fields":{"id":"Stick"}})"));
  EXPECT_FALSE(sender.NextBatch(0)) << "one batch in flight at a time";
  // The answer ends the batch in flight; until then NextBatch gives nothing, though 350 events are
  // still waiting.
  sender.Answered(Acked("[[1,250]]"), 0);
  EXPECT_EQ(Delivered(sender).size(), 250u);
  batch = sender.NextBatch(0);
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->seqs.front(), 251);
  EXPECT_TRUE(Messages(sender).empty());
}

// Only what the answer covers is delivered; the rest goes again.
TEST(OutboxSenderTest, DeliversExactlyWhatTheCollectorAcknowledged) {
  // Ranges include both ends. The pairs [0,1] and [5,9] reach past the events that were sent, and
  // deliver just 1 and 5. An unfinished list or a string in place of a list delivers nothing.
  const struct {
    std::string acked;
    std::vector<int64_t> delivered;
  } cases[] = {
      {"[[1,5]]", {1, 2, 3, 4, 5}},
      {"[[1,2],[4,4]]", {1, 2, 4}},
      {"[ [2 , 3] ]", {2, 3}},
      {"[[0,1],[5,9]]", {1, 5}},
      {"[]", {}},
      {"[[1,", {}},
      {"\"all\"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acked);
    OutboxSender sender(kInstall, "http://c", 1);
    sender.Add(Events(1, 5));
    ASSERT_TRUE(sender.NextBatch(0));
    sender.Answered(Acked(c.acked), 0);
    EXPECT_EQ(Delivered(sender), c.delivered);
    // Asked at the same time 0: a 200 brings no wait, even if it acknowledges nothing. After
    // [[1,2],[4,4]], events 3 and 5 are left, so the next batch has two.
    std::optional<OutboxBatch> again = sender.NextBatch(0);
    EXPECT_EQ(again.has_value(), c.delivered.size() < 5);
    if (again) {
      EXPECT_EQ(again->seqs.size(), 5 - c.delivered.size());
    }
  }
  OutboxSender missing(kInstall, "http://c", 1);
  missing.Add(Events(1, 2));
  missing.NextBatch(0);
  missing.Answered({200, "{}", -1, ""}, 0);
  EXPECT_TRUE(Delivered(missing).empty()) << "a 200 that acknowledges nothing delivers nothing";
}

TEST(OutboxSenderTest, DropsABatchTheCollectorRefusesAsMalformedAndSaysSoOnce) {
  for (int status : {400, 413, 415}) {
    SCOPED_TRACE(status);
    OutboxSender sender(kInstall, "http://c", 1);
    // 300 events make two batches, of 250 and 50. The second refusal raises the count to 300
    // without another message.
    sender.Add(Events(1, 300));
    sender.NextBatch(0);
    sender.Answered({status, "{\"error\":\"line 3: seq: bad\"}", -1, ""}, 0);
    // Refused events are handed out as delivered too, so they are not sent again and cannot block
    // those behind them.
    EXPECT_EQ(Delivered(sender).size(), 250u);
    EXPECT_EQ(sender.refused(), 250u);
    std::vector<std::string> said = Messages(sender);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("refused 250 events as malformed (" + std::to_string(status) +
                           ": {\"error\":\"line 3: seq: bad\"})"),
              std::string::npos)
        << said[0];
    ASSERT_TRUE(sender.NextBatch(0)) << "the next batch goes at once";
    sender.Answered({status, "{}", -1, ""}, 0);
    EXPECT_EQ(sender.refused(), 300u);
    EXPECT_TRUE(Messages(sender).empty());
  }
}

TEST(OutboxSenderTest, WaitsLongerAfterEachFailureWithJitterAndHonoursRetryAfter) {
  OutboxSender sender(kInstall, "http://c", 7);
  sender.Add(Events(1, 3));
  double now = 0;
  // The wait before jitter, doubled after each failure up to kLongestWait. The third failure, for
  // example, has a base of four times kFirstWait, and the real wait must lie between two and six
  // times it.
  double expected = OutboxSender::kFirstWait;
  for (int failure = 1; failure <= 12; ++failure) {
    ASSERT_TRUE(sender.NextBatch(now)) << failure;
    sender.Answered({0, "", -1, "connection refused"}, now);
    const double wait = sender.readyAt() - now;
    EXPECT_GE(wait, 0.5 * expected) << failure;
    EXPECT_LE(wait, 1.5 * expected) << failure;
    EXPECT_FALSE(sender.NextBatch(sender.readyAt() - 0.001)) << "not before the wait ends";
    now = sender.readyAt();
    expected = std::min(expected * 2, OutboxSender::kLongestWait);
  }
  std::vector<std::string> said = Messages(sender);
  ASSERT_EQ(said.size(), 1u) << "a failing collector is said once";
  EXPECT_EQ(said[0],
            "cannot deliver events to the collector at http://c (connection refused); they wait "
            "in the outbox and go once it takes them");
  // A delay named by the collector is used exactly, with no jitter and regardless of the failures
  // before it.
  for (int status : {429, 503}) {
    ASSERT_TRUE(sender.NextBatch(now));
    sender.Answered({status, "", 42, ""}, now);
    EXPECT_DOUBLE_EQ(sender.readyAt(), now + 42);
    now = sender.readyAt();
  }
  ASSERT_TRUE(sender.NextBatch(now));
  // A very long delay is cut to kLongestRetryAfter, so one answer cannot hold events back without
  // limit.
  sender.Answered({429, "", 999999, ""}, now);
  EXPECT_DOUBLE_EQ(sender.readyAt(), now + OutboxSender::kLongestRetryAfter);
  now = sender.readyAt();
  ASSERT_TRUE(sender.NextBatch(now));
  // The first success after failures resets the count and is announced once.
  sender.Answered(Acked("[[1,3]]"), now);
  EXPECT_EQ(Messages(sender),
            std::vector<std::string>{"the collector at http://c takes events again"});
  EXPECT_EQ(sender.failuresInARow(), 0);
}

// Two players cut off at the same moment come back at different moments.
TEST(OutboxSenderTest, PlayersCutOffTogetherDoNotAllComeBackTogether) {
  std::vector<double> waits;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // Only the seed differs between the senders, so any spread in the waits comes from the jitter.
    OutboxSender sender(kInstall, "http://c", seed);
    sender.Add(Events(1, 1));
    sender.NextBatch(0);
    sender.Answered({0, "", -1, "timed out"}, 0);
    waits.push_back(sender.readyAt());
  }
  std::sort(waits.begin(), waits.end());
  EXPECT_GT(waits.back() - waits.front(), 0.5);
}

TEST(OutboxSenderTest, ABeaconSendsWhatIsUnsentAndKeepsItUntilAnAnswerCoversIt) {
  OutboxSender sender(kInstall, "http://c", 1);
  sender.Add(Events(1, 1000));
  std::optional<OutboxBatch> beacon = sender.Beacon();
  ASSERT_TRUE(beacon);
  // A beacon is limited by bytes and not by kBatchEvents, so the test gives bounds for its event
  // count instead of an exact number.
  EXPECT_LE(beacon->body.size(), OutboxSender::kBeaconBytes);
  EXPECT_GT(beacon->seqs.size(), 100u);
  EXPECT_LT(beacon->seqs.size(), 1000u);
  EXPECT_EQ(beacon->seqs.front(), 1);
  EXPECT_EQ(sender.unsent(), 1000u);
  // The beacon does not count as the batch in flight and removes nothing, so a normal batch can
  // start at event 1 straight after it.
  std::optional<OutboxBatch> batch = sender.NextBatch(0);
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->seqs.front(), 1) << "beaconed events go again";
  sender.Answered(Acked("[[1,250]]"), 0);
  EXPECT_EQ(sender.Beacon()->seqs.front(), 251);
  OutboxSender empty(kInstall, "http://c", 1);
  EXPECT_FALSE(empty.Beacon());
}

}  // namespace
}  // namespace engine
