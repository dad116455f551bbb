// Checks of option values that say what is wrong in one short line: CLI11's own range check
// prints a range of 300 digits for "-5" or "abc", an unsigned option takes "-1" as 2^64 - 1,
// and an empty path would mean the player's own default folder. main.cpp and the
// subcommands use them.
#pragma once

#include <CLI/CLI.hpp>

// A whole number of 0 or more that fits in 64 bits.
extern const CLI::Validator kWholeNumber;
// A whole number of 1 or more that fits in 64 bits.
extern const CLI::Validator kCountingNumber;
// A path that is not empty.
extern const CLI::Validator kSomePath;
