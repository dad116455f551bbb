// Builds the fields of one outbox event as a JSON object text: {"level":"1","status":"start"}.
// Written by hand (see JsonText) so the service clients build for the browser as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class EventFields {
 public:
  // Distinct names, because a string literal would otherwise pick the bool overload.
  EventFields& AddText(std::string_view name, std::string_view text);
  EventFields& AddNumber(std::string_view name, int64_t number);
  EventFields& AddFlag(std::string_view name, bool flag);
  // The object, closed; the builder is empty afterwards.
  std::string Take();

 private:
  void AddName(std::string_view name);
  std::string json_ = "{";
};

}  // namespace engine
