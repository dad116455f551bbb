#include "engine/services/AppToken.h"

#include <string>

namespace engine {

namespace {

int HexDigit(char c) {
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

}  // namespace

// The only file compiled with the token, so changing it rebuilds this file alone.
std::string_view AppToken() {
  static const std::string token = [] {
    std::string_view hex = SCRAPBOOK_APP_TOKEN_HEX;
    std::string decoded;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
      decoded += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
    return decoded;
  }();
  return token;
}

}  // namespace engine
