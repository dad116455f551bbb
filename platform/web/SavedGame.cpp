#include "platform/web/SavedGame.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/prefs/JsonText.h"
#include "engine/prefs/OutboxEvent.h"

namespace platform::web {

namespace {

using nlohmann::json;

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

std::optional<engine::PrefValue> ReadPref(const json& stored) {
  if (!stored.is_object() || stored.size() != 1) return std::nullopt;
  const auto& [type, value] = *stored.items().begin();
  if (type == "int" && value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(number);
  }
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
  engine::OutboxEvent event;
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
    if (!dropped->is_number_unsigned()) {
      reason = "its outboxDropped is not a count";
      return std::nullopt;
    }
    saved.dropped_ = dropped->get<uint64_t>();
  }
  for (const auto& [key, stored] : prefs->items()) {
    std::optional<engine::PrefValue> value = ReadPref(stored);
    if (!value) {
      reason = "the pref \"" + key + "\" holds no value the game knows";
      return std::nullopt;
    }
    saved.prefs_.emplace(key, std::move(*value));
  }
  for (size_t i = 0; i < outbox->size(); ++i) {
    std::optional<engine::OutboxEvent> event = ReadEvent((*outbox)[i]);
    if (!event || event->sequence <= saved.lastSequence_) {
      reason = "event " + std::to_string(i) + " of the outbox is malformed or out of order";
      return std::nullopt;
    }
    saved.AppendEvent(*event);
  }
  return saved;
}

void SavedGame::AppendEvent(const engine::OutboxEvent& event) {
  const std::string line = engine::ToJsonLine(event);
  if (!events_.empty()) events_ += ',';
  events_ += line;
  eventSizes_.push_back(line.size());
  eventBytes_ += line.size();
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
  size_t drop = 0, cut = 0;  // events, and the bytes of their lines and commas
  while (drop < eventSizes_.size() && (eventSizes_.size() - drop > kOutboxBound.maxEvents ||
                                       eventBytes_ > kOutboxBound.maxBytes)) {
    eventBytes_ -= eventSizes_[drop];
    cut += eventSizes_[drop++] + 1;
  }
  eventSizes_.erase(eventSizes_.begin(), eventSizes_.begin() + static_cast<ptrdiff_t>(drop));
  events_.erase(0, std::min(cut, events_.size()));
  dropped_ += drop;
  return drop;
}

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
  text += "},\"outbox\":[" + events_ + "]";
  if (dropped_ > 0) text += ",\"outboxDropped\":" + std::to_string(dropped_);
  text += "}";
  return text;
}

}  // namespace platform::web
