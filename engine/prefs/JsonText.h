// JSON text written by hand, small enough to build for the browser too: string escaping for
// the event lines and event fields (the outbox, --events-out, `scrapbook events`).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Appends `text` as a JSON string, quotes included. Bytes that are not valid UTF-8 become
// U+FFFD, so every line we write parses.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine
