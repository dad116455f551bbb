#include "game/effects/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

constexpr int kFloatDigits = 9;            // enough for any float to read back
constexpr int kLongestPlainExponent = 15;  // 1e15 and above keep the exponent

}  // namespace

std::string FormatWhole(double value) {
  return std::to_string(std::llround(value));
}

std::string FormatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[48];
  int digits = 1;  // the fewest significant digits that read back as the same float
  for (;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (digits == kFloatDigits || std::strtof(text, nullptr) == value) break;
  }
  // %g turns to an exponent once a number has more integer digits than significant ones
  // (10 would be "1e+01"). Below 1e15 those digits are written out instead, padded with
  // zeros: 10, 100, 123456790.
  char scientific[48];
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
  const char* e = std::strchr(scientific, 'e');
  int exponent = std::atoi(e + 1);
  if (exponent < digits || exponent >= kLongestPlainExponent) return text;
  std::string plain;
  for (const char* c = scientific; c < e; ++c)
    if (*c != '.') plain += *c;
  plain.append(static_cast<size_t>(exponent - digits + 1), '0');
  return plain;
}

}  // namespace game
