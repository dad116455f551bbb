// Numbers as the headless platform's text files hold them (touch scripts, replays): each parse
// says whether the whole word was a number of its kind. The caller says which values it takes.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Decimal digits only (no sign, no space), within 64 bits.
bool ParseWholeNumber(const std::string& word, uint64_t& value);
// Any float strtof reads from the whole word, nan and inf included; one too large is inf.
bool ParseFloat(const std::string& word, float& value);

}  // namespace platform
