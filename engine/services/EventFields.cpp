/*
 * Builds a JSON object as text, field by field: the adders return the builder so that calls chain,
 * and Take closes the object.
 */
#include "engine/services/EventFields.h"

#include <utility>

#include "engine/prefs/JsonText.h"

namespace engine {

void EventFields::AddName(std::string_view name) {
  // The text starts as an opening brace, so a length above 1 means an earlier field needs a comma.
  if (json_.size() > 1) json_ += ',';
  AppendJsonString(json_, name);
  json_ += ':';
}

EventFields& EventFields::AddText(std::string_view name, std::string_view text) {
  AddName(name);
  AppendJsonString(json_, text);
  return *this;
}

EventFields& EventFields::AddNumber(std::string_view name, int64_t number) {
  AddName(name);
  json_ += std::to_string(number);
  return *this;
}

EventFields& EventFields::AddFlag(std::string_view name, bool flag) {
  AddName(name);
  json_ += flag ? "true" : "false";
  return *this;
}

std::string EventFields::Take() {
  json_ += '}';
  std::string taken = std::move(json_);
  // A moved-from string has unspecified contents, so the opening brace is put back explicitly.
  json_.assign(1, '{');
  return taken;
}

}  // namespace engine
