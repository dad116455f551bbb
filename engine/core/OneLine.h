// Keeps a message on one line, and the terminal that shows it safe, whatever bytes a file or
// a command line put into it: control bytes (line breaks, ESC) become \xNN. Excerpt keeps a
// quote of input to a sane length: a number of 100 KB or a word of 10 MB shows its start and
// its end around "[... N bytes ...]". Used wherever a message echoes outside input: level
// problems, touch script and replay errors, bad option values, saves.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string OneLine(std::string_view text);
// At most 60 bytes of the start of `text` and 30 of its end, escaped as OneLine does.
std::string Excerpt(std::string_view text);

}  // namespace engine
