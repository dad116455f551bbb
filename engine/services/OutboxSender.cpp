/*
 * Holds unsent events as ready JSON lines ordered by sequence number and takes them from Add,
 * through NextBatch and Answered, to the delivered list. One batch is out at a time: NextBatch
 * notes its events in inFlight_ and gives no other until Answered is called. Events stay in
 * unsent_ while they travel, so a failure needs no putting back, only a wait until readyAt_. The
 * driver must drain the delivered events and the messages itself.
 */
#include "engine/services/OutboxSender.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/prefs/JsonText.h"

namespace engine {

namespace {

// Events recorded before sessions were numbered; the collector takes it like any other.
constexpr const char* kUnknownSession = "00000000000000000000000000000000";

// The [[first,last],...] of the answer's "acked", or nothing when it has none.
std::vector<std::pair<int64_t, int64_t>> AckedRanges(const std::string& body) {
  std::vector<std::pair<int64_t, int64_t>> ranges;
  size_t at = body.find("\"acked\":");
  if (at == std::string::npos) return ranges;
  at += 8;
  auto skip = [&] {
    while (at < body.size() && body[at] == ' ') ++at;
  };
  // Moves past the character only when it matches, so a caller can try ']' and then ','.
  auto expect = [&](char c) {
    skip();
    if (at >= body.size() || body[at] != c) return false;
    ++at;
    return true;
  };
  auto number = [&](int64_t& out) {
    skip();
    const size_t begin = at;
    out = 0;
    while (at < body.size() && body[at] >= '0' && body[at] <= '9' && at - begin < 19)
      out = out * 10 + (body[at++] - '0');
    return at > begin;
  };
  // A malformed list gives no ranges at all, even those already read, so its events count as not
  // acknowledged and are sent again.
  if (!expect('[')) return {};
  skip();
  if (at < body.size() && body[at] == ']') return ranges;
  for (;;) {
    int64_t first = 0, last = 0;
    if (!expect('[') || !number(first) || !expect(',') || !number(last) || !expect(']')) return {};
    ranges.emplace_back(first, last);
    if (expect(']')) return ranges;
    if (!expect(',')) return {};
  }
}

// Both ends belong to a range: [3,5] covers 3, 4 and 5.
bool Covers(const std::vector<std::pair<int64_t, int64_t>>& ranges, int64_t seq) {
  for (const auto& [first, last] : ranges)
    if (seq >= first && seq <= last) return true;
  return false;
}

// What a refusal's body says, short and on one line, for the one message about it.
std::string RefusalReason(const std::string& body) {
  std::string reason;
  for (char c : body.substr(0, 200)) reason += (c == '\n' || c == '\r') ? ' ' : c;
  return reason;
}

}  // namespace

OutboxSender::OutboxSender(std::string installId, std::string collector, uint64_t seed)
    : collector_(std::move(collector)), random_(seed) {
  linePrefix_ = "{\"install\":";
  AppendJsonString(linePrefix_, installId);
}

// Starts with a comma because linePrefix_, an object left open after the install id, is put in
// front when a batch is built. The event's own fields then continue that object.
std::string OutboxSender::Line(const OutboxEvent& event) const {
  std::string line = ",\"session\":";
  AppendJsonString(line, event.session.empty() ? kUnknownSession : event.session);
  line += ',';
  line.append(ToJsonLine(event), 1);  // without its opening brace
  line += '\n';
  return line;
}

void OutboxSender::Add(std::span<const OutboxEvent> events) {
  // emplace leaves an existing key alone, so an event added twice while it waits keeps its first
  // line.
  for (const OutboxEvent& event : events) unsent_.emplace(event.sequence, Line(event));
}

std::optional<OutboxBatch> OutboxSender::NextBatch(double now, size_t maxBytes) {
  if (posting_ || unsent_.empty() || now < readyAt_) return std::nullopt;
  OutboxBatch batch;
  for (auto it = unsent_.begin(); it != unsent_.end() && batch.seqs.size() < kBatchEvents; ++it) {
    const size_t bytes = linePrefix_.size() + it->second.size();
    // The first event skips this test, or one larger than maxBytes would block the queue for good.
    // With a limit of 1000, lines of 600 and 500 bytes go in two batches.
    if (!batch.seqs.empty() && batch.body.size() + bytes > maxBytes) break;
    batch.seqs.push_back(it->first);
    batch.body += linePrefix_;
    batch.body += it->second;
  }
  inFlight_ = batch.seqs;
  posting_ = true;
  return batch;
}

// Changes no state, so it may be called while a batch is out and may repeat that batch's events.
// Unlike NextBatch it gives nothing when the oldest line alone is over the limit.
std::optional<OutboxBatch> OutboxSender::Beacon() {
  OutboxBatch batch;
  for (const auto& [seq, line] : unsent_) {
    if (batch.body.size() + linePrefix_.size() + line.size() > kBeaconBytes) break;
    batch.seqs.push_back(seq);
    batch.body += linePrefix_;
    batch.body += line;
  }
  if (batch.seqs.empty()) return std::nullopt;
  return batch;
}

void OutboxSender::Deliver(int64_t seq) {
  // Only an event still in unsent_ is passed on, so none is reported twice from one stay there.
  if (unsent_.erase(seq)) delivered_.push_back(seq);
}

void OutboxSender::Answered(const CollectorAnswer& answer, double now) {
  if (!posting_) return;
  posting_ = false;
  std::vector<int64_t> sent = std::move(inFlight_);
  inFlight_.clear();
  const int status = answer.status;
  if (status == 200) {
    const auto ranges = AckedRanges(answer.body);
    // Events the ranges leave out remain in unsent_ for a later batch.
    for (int64_t seq : sent)
      if (Covers(ranges, seq)) Deliver(seq);
    if (failures_ > 0)
      messages_.push_back("the collector at " + collector_ + " takes events again");
    failures_ = 0;
    readyAt_ = 0;
    return;
  }
  if (status == 400 || status == 413 || status == 415) {
    for (int64_t seq : sent) Deliver(seq);
    refused_ += sent.size();
    if (!refusalSaid_) {
      refusalSaid_ = true;
      messages_.push_back("the collector at " + collector_ + " refused " +
                          std::to_string(sent.size()) + " events as malformed (" +
                          std::to_string(status) + ": " + RefusalReason(answer.body) +
                          "); they are dropped, and so is any batch it refuses later");
    }
    return;
  }
  // Must be tested before WaitAfterFailure raises the count, so that only the first failure in a
  // row is announced.
  if (failures_ == 0) {
    const std::string why = status == 0 ? answer.failure : "it answered " + std::to_string(status);
    messages_.push_back("cannot deliver events to the collector at " + collector_ + " (" + why +
                        "); they wait in the outbox and go once it takes them");
  }
  WaitAfterFailure(now, status == 429 || status == 503 ? answer.retryAfterSeconds : -1);
}

void OutboxSender::WaitAfterFailure(double now, int retryAfterSeconds) {
  ++failures_;
  // Zero counts as an answer and allows a retry at once; 7200 is cut to 3600.
  if (retryAfterSeconds >= 0) {
    readyAt_ = now + std::min<double>(retryAfterSeconds, kLongestRetryAfter);
    return;
  }
  // The count is already raised, so the first failure waits 1 s, the fourth 8 and the ninth 256;
  // the tenth would be 512 and is held at 300. The random factor comes after that limit, so the
  // longest wait lies between 150 and 450 s.
  const double wait =
      std::min(kLongestWait, kFirstWait * std::pow(2.0, std::min(failures_ - 1, 20)));
  readyAt_ = now + wait * random_.Range(0.5f, 1.5f);
}

void OutboxSender::TakeDelivered(std::vector<int64_t>& seqs) {
  // Appends to what the caller's list already holds.
  seqs.insert(seqs.end(), delivered_.begin(), delivered_.end());
  delivered_.clear();
}

void OutboxSender::TakeMessages(std::vector<std::string>& lines) {
  lines.insert(lines.end(), messages_.begin(), messages_.end());
  messages_.clear();
}

}  // namespace engine
