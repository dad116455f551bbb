/*
 * Wraps the C number parsers, which accept more than a file's word may hold. The output can be
 * overwritten even when the result is false.
 */
#include "platform/headless/TextNumbers.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

bool ParseWholeNumber(const std::string& word, uint64_t& value) {
  // strtoull alone would accept "-1" and wrap it round.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  value = std::strtoull(word.c_str(), nullptr, 10);
  return errno == 0;
}

bool ParseFloat(const std::string& word, float& value) {
  char* end = nullptr;
  value = std::strtof(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size();
}

}  // namespace platform
