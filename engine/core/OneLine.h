// Keeps a message on one line of a sane length, and the terminal that shows it safe, whatever
// bytes a file or a command line put into it: control bytes (line breaks, ESC) become \xNN,
// and of a long message its start and its end are shown around "[... N bytes ...]", so a
// number of 100 KB or a line of 10 MB is never echoed whole. Used wherever a message echoes
// outside input: level problems, touch script and replay errors, bad option values, saves.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string OneLine(std::string_view text);

}  // namespace engine
