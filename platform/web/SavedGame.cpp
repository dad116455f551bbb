/*
 * Turns the browser's save into text and back, and applies each commit to the copy in memory.
 * Parse checks the whole text and gives up at the first bad part; Apply changes the prefs and the
 * outbox, then trims the outbox to its bound; Text joins the parts again. Each event keeps its
 * finished JSON line, so Text need not format it anew and eventBytes_ can count exact sizes. Event
 * numbers must rise, and lastSequence_ never falls back when events are deleted.
 */
#include "platform/web/SavedGame.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "engine/prefs/JsonText.h"
#include "engine/prefs/OutboxEvent.h"

namespace platform::web {

namespace {

using nlohmann::json;

// JSON has no number for NaN or the infinities, so they become strings that ReadPref turns back.
// Nine significant digits are enough for any finite float to read back as the same value.
void AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"nan\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    out += text;
  }
}

void AppendPref(std::string& out, const engine::PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    out += "{\"int\":" + std::to_string(*i) + "}";
  } else if (const float* f = std::get_if<float>(&value)) {
    out += "{\"float\":";
    AppendFloat(out, *f);
    out += "}";
  } else {
    out += "{\"string\":";
    engine::AppendJsonString(out, std::get<std::string>(value));
    out += "}";
  }
}

// Takes exactly one type name with a fitting value: {"int":3} is read, while {"int":3,"float":1}
// and {"int":"3"} are refused.
std::optional<engine::PrefValue> ReadPref(const json& stored) {
  if (!stored.is_object() || stored.size() != 1) return std::nullopt;
  const auto& [type, value] = *stored.items().begin();
  if (type == "int" && value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    // Read wide first, so that 2147483648 is refused instead of wrapping to a negative int.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(number);
  }
  // Whole numbers count too: AppendFloat writes 3.0f as 3, which the parser sees as an integer.
  if (type == "float" && value.is_number()) return value.get<float>();
  if (type == "float" && value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (type == "string" && value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

std::optional<engine::OutboxEvent> ReadEvent(const json& stored) {
  if (!stored.is_object()) return std::nullopt;
  // Both helpers return null for a missing key and for a value of the wrong type, so one test
  // below covers the two cases.
  auto integer = [&stored](const char* key) {
    auto found = stored.find(key);
    return found != stored.end() && found->is_number_integer() ? &*found : nullptr;
  };
  auto text = [&stored](const char* key) {
    auto found = stored.find(key);
    return found != stored.end() && found->is_string() ? &*found : nullptr;
  };
  const json *seq = integer("seq"), *wallTime = integer("wallTimeMs"), *frame = integer("frame");
  const json *service = text("service"), *name = text("event");
  auto fields = stored.find("fields");
  if (!seq || !wallTime || !frame || !service || !name || fields == stored.end() ||
      !fields->is_object())
    return std::nullopt;
  const json* session = text("session");
  // An event may lack a session, but one that is there and is not a string spoils the event.
  if (stored.contains("session") && !session) return std::nullopt;
  engine::OutboxEvent event;
  if (session) event.session = session->get<std::string>();
  event.sequence = seq->get<int64_t>();
  event.wallTimeMs = wallTime->get<int64_t>();
  event.frame = frame->get<uint64_t>();
  event.service = service->get<std::string>();
  event.name = name->get<std::string>();
  event.fields = fields->dump();
  return event;
}

}  // namespace

std::optional<SavedGame> SavedGame::Parse(std::string_view text, std::string& reason) {
  // With exceptions off, malformed text gives a discarded value, which must be tested before
  // anything else is read from it.
  const json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    reason = "it is not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    reason = "it is not a JSON object";
    return std::nullopt;
  }
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer() ||
      format->get<int64_t>() != kFormatVersion) {
    reason = "its format is not version " + std::to_string(kFormatVersion);
    return std::nullopt;
  }
  auto prefs = root.find("prefs");
  auto outbox = root.find("outbox");
  if (prefs == root.end() || !prefs->is_object() || outbox == root.end() || !outbox->is_array()) {
    reason = "its prefs or outbox is missing";
    return std::nullopt;
  }
  SavedGame saved;
  if (auto dropped = root.find("outboxDropped"); dropped != root.end()) {
    // The parser marks an integer as unsigned only when it has no minus sign, so -1 is refused
    // here, and so is 2.0.
    if (!dropped->is_number_unsigned()) {
      reason = "its outboxDropped is not a count";
      return std::nullopt;
    }
    saved.dropped_ = dropped->get<uint64_t>();
  }
  // Held apart until the events are read, since the loop compares each event with
  // saved.lastSequence_. With a lastSeq of 9 put there first, a stored event 7 would look out of
  // order.
  int64_t lastSequence = 0;
  if (auto last = root.find("lastSeq"); last != root.end()) {
    if (!last->is_number_unsigned() ||
        last->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      reason = "its lastSeq is not an event's number";
      return std::nullopt;
    }
    lastSequence = last->get<int64_t>();
  }
  for (const auto& [key, stored] : prefs->items()) {
    std::optional<engine::PrefValue> value = ReadPref(stored);
    if (!value) {
      // One bad pref refuses the whole save, so the game never opens with part of the player's
      // values.
      reason = "the pref \"" + key + "\" holds no value the game knows";
      return std::nullopt;
    }
    saved.prefs_.emplace(key, std::move(*value));
  }
  for (size_t i = 0; i < outbox->size(); ++i) {
    std::optional<engine::OutboxEvent> event = ReadEvent((*outbox)[i]);
    // lastSequence_ starts at 0 and follows each event added, so numbers must be positive and
    // rising: 4, 7 passes, while 4, 4 and 7, 4 fail.
    if (!event || event->sequence <= saved.lastSequence_) {
      reason = "event " + std::to_string(i) + " of the outbox is malformed or out of order";
      return std::nullopt;
    }
    saved.AppendEvent(*event);
  }
  // Events 4 and 7 with a lastSeq of 9 give 9; without a lastSeq they give 7.
  saved.lastSequence_ = std::max(saved.lastSequence_, lastSequence);
  return saved;
}

// Adds the event at the newest end; the caller must pass numbers in rising order, as nothing is
// checked here. The session goes inside the object by taking off its closing brace and putting it
// back, so ToJsonLine's text must end with that brace.
void SavedGame::AppendEvent(const engine::OutboxEvent& event) {
  std::string line = engine::ToJsonLine(event);
  if (!event.session.empty()) {
    line.pop_back();
    line += ",\"session\":";
    engine::AppendJsonString(line, event.session);
    line += '}';
  }
  // Counted after the session is added, so that removing the event later subtracts the same size.
  eventBytes_ += line.size();
  events_.push_back({event, std::move(line)});
  lastSequence_ = event.sequence;
}

uint64_t SavedGame::Apply(const engine::StoreCommit& commit) {
  for (const engine::PrefChange& change : commit.changes) {
    if (change.value) {
      prefs_.insert_or_assign(std::string(change.key), *change.value);
    } else {
      prefs_.erase(std::string(change.key));
    }
  }
  for (const engine::OutboxEvent& event : commit.events) AppendEvent(event);
  // Runs after the commit's own events are added, so they are cleared too, though lastSequence_
  // keeps their numbers. Cleared events do not count as dropped.
  if (commit.clearOutbox) {
    events_.clear();
    eventBytes_ = 0;
  }
  // Delivered events leave before the bound is checked, so they neither push out unsent ones nor
  // count as dropped. The set makes repeated numbers harmless, and numbers no longer in the outbox
  // match nothing.
  if (!commit.delivered.empty()) {
    const std::set<int64_t> delivered(commit.delivered.begin(), commit.delivered.end());
    std::erase_if(events_, [&](const Saved& saved) {
      if (!delivered.count(saved.event.sequence)) return false;
      eventBytes_ -= saved.line.size();
      return true;
    });
  }
  uint64_t drop = 0;
  // Drops from the oldest end until both limits hold: 2003 short events lose 3. A single line
  // above 262144 bytes goes as well, which leaves the outbox empty.
  while (!events_.empty() &&
         (events_.size() > kOutboxBound.maxEvents || eventBytes_ > kOutboxBound.maxBytes)) {
    eventBytes_ -= events_.front().line.size();
    events_.pop_front();
    ++drop;
  }
  dropped_ += drop;
  return drop;
}

std::vector<engine::OutboxEvent> SavedGame::Events() const {
  std::vector<engine::OutboxEvent> events;
  for (const Saved& saved : events_) events.push_back(saved.event);
  return events;
}

// A save with nothing in it gives {"format":1,"prefs":{},"outbox":[]}; the two counters are
// written only above zero, and Parse takes a missing one as zero.
std::string SavedGame::Text() const {
  std::string text = "{\"format\":" + std::to_string(kFormatVersion) + ",\"prefs\":{";
  bool first = true;
  for (const auto& [key, value] : prefs_) {
    if (!first) text += ',';
    first = false;
    engine::AppendJsonString(text, key);
    text += ':';
    AppendPref(text, value);
  }
  text += "},\"outbox\":[";
  for (size_t i = 0; i < events_.size(); ++i) {
    if (i > 0) text += ',';
    text += events_[i].line;
  }
  text += "]";
  if (dropped_ > 0) text += ",\"outboxDropped\":" + std::to_string(dropped_);
  // Delivered events leave the outbox: the number to go on from is kept apart.
  if (lastSequence_ > 0) text += ",\"lastSeq\":" + std::to_string(lastSequence_);
  text += "}";
  return text;
}

}  // namespace platform::web
