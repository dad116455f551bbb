// Keeps a message on one line, and the terminal that shows it safe, whatever bytes a file or
// a command line put into it: control bytes (line breaks, ESC) become \xNN. Used wherever a
// message echoes outside input: level problems, touch script errors, bad option values.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string OneLine(std::string_view text);

}  // namespace engine
