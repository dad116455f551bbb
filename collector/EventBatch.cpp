/*
 * Splits a posted body into lines and reads each into a CollectedEvent, keeping the whole batch or
 * nothing. ParseBatch calls ReadEvent for each line that is not blank; ReadEvent checks the keys,
 * then the values, and leaves the fields to FieldsProblem and ReadDetail. A problem travels back
 * as text, and an empty string means there is none. ReadEvent fills the event while it checks, so
 * a refused line leaves it half set, and ParseBatch then clears the list.
 */
#include "collector/EventBatch.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace collector {

namespace {

using nlohmann::json;

constexpr int64_t kMaxWallTimeMs = 253402300799999;  // 9999-12-31, the end of every calendar
constexpr int64_t kMaxFrame = int64_t{1} << 53;
constexpr int kMaxLevel = 100000;

// Capital hex digits are refused, so an id has one spelling and comparing it as text is enough,
// here and in the store.
bool IsId(const json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The ranges are plain ASCII whatever the locale, and hold no quote, backslash or control
// character, so a name that passes can be put into an error message as it is.
bool IsName(std::string_view text) {
  if (text.empty() || text.size() > kMaxNameLength) return false;
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == ':' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A whole number in [low, high], or nothing.
bool WholeNumber(const json& value, int64_t low, int64_t high, int64_t& out) {
  // The parser gives a whole number from 0 up as unsigned and a negative one as signed, so both
  // kinds are read. An unsigned value above the int64_t maximum is refused before the cast, which
  // would make it negative. A number written as 3.0 is a floating-point value to the parser and is
  // refused too.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(number);
  } else if (value.is_number_integer()) {
    out = value.get<int64_t>();
  } else {
    return false;
  }
  return out >= low && out <= high;
}

// Why `fields` cannot be stored, or empty.
std::string FieldsProblem(const json& fields) {
  if (!fields.is_object()) return "fields: must be a JSON object";
  if (fields.size() > kMaxFieldCount)
    return "fields: more than " + std::to_string(kMaxFieldCount) + " fields";
  // Only flat values pass: null, arrays and nested objects end in the last branch. Text is
  // measured in bytes of UTF-8, so 128 letters of two bytes each just fit in 256.
  for (const auto& [name, value] : fields.items()) {
    if (!IsName(name)) return "fields: a field name must be 1 to 64 of A-Z a-z 0-9 _ . : -";
    if (value.is_string()) {
      if (value.get_ref<const std::string&>().size() > kMaxTextLength)
        return "fields." + name + ": longer than " + std::to_string(kMaxTextLength) + " bytes";
    } else if (!value.is_number() && !value.is_boolean()) {
      return "fields." + name + ": must be a text, a number or true/false";
    }
  }
  return {};
}

// A progression's level and status, or a design event's id: what the dashboard counts by.
std::string ReadDetail(const json& fields, CollectedEvent& event) {
  // Events of other services keep the level and detail they came with, and their fields are not
  // looked at further.
  if (event.service != "analytics") return {};
  auto text = [&fields](const char* name) -> const std::string* {
    auto found = fields.find(name);
    return found != fields.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                       : nullptr;
  };
  if (event.name == "progression") {
    const std::string* status = text("status");
    const std::string* level = text("level");
    if (!status || (*status != "start" && *status != "complete"))
      return "fields.status: a progression is \"start\" or \"complete\"";
    int number = 0;
    // Six characters at most keep number within an int (999999 at the highest) until it is
    // compared with kMaxLevel. Without leading zeros a level has one spelling: "7" passes, "07"
    // and "0" do not. A character that is no digit still goes into number, but digits is false by
    // then and the line is refused.
    bool digits = level && !level->empty() && level->size() <= 6 && (*level)[0] != '0';
    for (size_t i = 0; digits && i < level->size(); ++i) {
      digits = (*level)[i] >= '0' && (*level)[i] <= '9';
      number = number * 10 + ((*level)[i] - '0');
    }
    if (!digits || number > kMaxLevel)
      return "fields.level: a progression's level is a number from 1 to " +
             std::to_string(kMaxLevel) + ", as text";
    event.level = number;
    event.detail = *status;
  } else if (event.name == "design") {
    const std::string* id = text("id");
    // FieldsProblem has checked only the length of this text, up to 256 bytes; as the event's
    // detail it must also be a name.
    if (!id || !IsName(*id))
      return "fields.id: a design event's id is 1 to 64 of A-Z a-z 0-9 _ . : -";
    event.detail = *id;
  }
  return {};
}

std::string ReadEvent(std::string_view line, int64_t receivedMs, CollectedEvent& event) {
  // With exceptions off, a line that does not parse comes back as a discarded value instead of a
  // throw.
  const json root = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return "not JSON (or not UTF-8)";
  if (!root.is_object()) return "not a JSON object";
  static const char* const kKeys[] = {"install", "session", "seq",   "wallTimeMs",
                                      "frame",   "service", "event", "fields"};
  for (const auto& item : root.items()) {
    bool known = false;
    for (const char* key : kKeys) known = known || item.key() == key;
    // The key is the sender's own text, so it is repeated in the message only if it is a plain
    // name; otherwise "?" stands for it.
    if (!known)
      return "\"" + (IsName(item.key()) ? item.key() : "?") + "\" is not a field of an event";
  }
  // This must come before the lookups below: root is const, and operator[] on a const object may
  // not be used with a key it lacks.
  for (const char* key : kKeys)
    if (!root.contains(key)) return std::string(key) + ": missing";
  if (!IsId(root["install"])) return "install: must be 32 of 0-9 a-f";
  if (!IsId(root["session"])) return "session: must be 32 of 0-9 a-f";
  if (!WholeNumber(root["seq"], 1, std::numeric_limits<int64_t>::max(), event.seq))
    return "seq: must be a whole number from 1";
  if (!WholeNumber(root["wallTimeMs"], 0, kMaxWallTimeMs, event.wallTimeMs))
    return "wallTimeMs: must be a whole number of milliseconds since 1970, before the year 10000";
  if (!WholeNumber(root["frame"], 0, kMaxFrame, event.frame))
    return "frame: must be a whole number from 0";
  const json& service = root["service"];
  const json& name = root["event"];
  if (!service.is_string() || !IsName(service.get_ref<const std::string&>()))
    return "service: must be 1 to 64 of A-Z a-z 0-9 _ . : -";
  if (!name.is_string() || !IsName(name.get_ref<const std::string&>()))
    return "event: must be 1 to 64 of A-Z a-z 0-9 _ . : -";
  const json& fields = root["fields"];
  if (std::string problem = FieldsProblem(fields); !problem.empty()) return problem;
  event.install = root["install"].get<std::string>();
  event.session = root["session"].get<std::string>();
  event.service = service.get<std::string>();
  event.name = name.get<std::string>();
  event.fields = fields.dump();
  // The limits on single fields do not bound the total: eight texts of 256 bytes are 2048 bytes
  // before their names and quotes, and 16 fields are allowed.
  if (event.fields.size() > kMaxFieldsBytes)
    return "fields: longer than " + std::to_string(kMaxFieldsBytes) + " bytes as JSON";
  event.receivedMs = receivedMs;
  // ReadDetail comes last and relies on event.service and event.name, set above.
  return ReadDetail(fields, event);
}

}  // namespace

ParsedBatch ParseBatch(std::string_view body, int64_t receivedMs) {
  ParsedBatch batch;
  size_t lineNumber = 0;
  for (size_t at = 0; at < body.size();) {
    size_t end = body.find('\n', at);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = body.substr(at, end - at);
    at = end + 1;
    // Blank lines are counted although they are skipped, so the number in an error is the line's
    // place in the body as posted.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // Tested only when another event is about to be added: 1000 events followed by blank lines
    // pass, and a 1001st event fails the batch.
    if (batch.events.size() == kMaxBatchEvents) {
      batch.error = "more than " + std::to_string(kMaxBatchEvents) + " events in one batch";
      break;
    }
    CollectedEvent& event = batch.events.emplace_back();
    std::string problem = ReadEvent(line, receivedMs, event);
    // For the first event front() is the event itself, so its install becomes the one the others
    // must match.
    if (problem.empty() && event.install != batch.events.front().install)
      problem = "install: a batch holds the events of one install";
    if (!problem.empty()) {
      batch.error = "line " + std::to_string(lineNumber) + ": " + problem;
      break;
    }
  }
  if (batch.error.empty() && batch.events.empty()) batch.error = "the batch holds no event";
  if (!batch.error.empty()) batch.events.clear();
  return batch;
}

}  // namespace collector
