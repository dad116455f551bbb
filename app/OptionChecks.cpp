#include "app/OptionChecks.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/core/OneLine.h"

namespace {

// Why `text` is not a whole number of `least` or more that fits in 64 bits, or nothing. The
// value is quoted as it stands: the whole message is made one line where it is printed.
std::string NotAWholeNumber(const std::string& text, const char* least) {
  const std::string shown = "'" + engine::Excerpt(text) + "'";
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::string("expected a whole number of ") + least + " or more, got " + shown;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return shown + " is larger than 18446744073709551615";
  if (value == 0 && least[0] == '1')
    return std::string("expected a whole number of ") + least + " or more, got " + shown;
  return {};
}

}  // namespace

const CLI::Validator kWholeNumber([](std::string& text) { return NotAWholeNumber(text, "0"); },
                                  "N");
const CLI::Validator kCountingNumber([](std::string& text) { return NotAWholeNumber(text, "1"); },
                                     "N");
const CLI::Validator kSomePath(
    [](std::string& text) {
      return text.empty() ? std::string("an empty path names no file or folder") : std::string();
    },
    "PATH");
