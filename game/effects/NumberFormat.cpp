#include "game/effects/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string FormatWhole(float value) {
  return std::to_string(static_cast<long long>(std::round(static_cast<double>(value))));
}

std::string FormatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace game
