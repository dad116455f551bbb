/*
 * Builds the line by appending: numbers go in bare, service and name as escaped strings.
 */
#include "engine/prefs/OutboxEvent.h"

#include "engine/prefs/JsonText.h"

namespace engine {

std::string ToJsonLine(const OutboxEvent& event) {
  std::string line = "{\"seq\":" + std::to_string(event.sequence);
  line += ",\"wallTimeMs\":" + std::to_string(event.wallTimeMs);
  line += ",\"frame\":" + std::to_string(event.frame);
  line += ",\"service\":";
  AppendJsonString(line, event.service);
  line += ",\"event\":";
  AppendJsonString(line, event.name);
  line += ",\"fields\":";
  // Empty text would leave nothing after the colon, which is not valid JSON.
  line += event.fields.empty() ? "{}" : event.fields;
  line += '}';
  return line;
}

}  // namespace engine
