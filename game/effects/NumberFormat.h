// How the game writes numbers into labels and log lines: whole numbers ("0" format, halves
// away from zero), plain decimal integers, and the general format of the HUD's log line.
#pragma once

#include <string>

namespace game {

// Rounded to the nearest whole number, halves away from zero: 2.5 -> "3", -0.4 -> "0".
std::string FormatWhole(double value);
// The shortest text that reads back as the same float; whole numbers without a point.
std::string FormatGeneral(float value);

}  // namespace game
