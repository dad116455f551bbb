// Writes a drawn frame as a PNG file: the --screenshot option of the game and the screenshot
// tests. Pixels come as GL reads them, RGBA rows from the bottom up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gles {

// False, with a line naming the file in `error`, when it cannot be written. The alpha is
// written opaque: the frame has no transparency to keep.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace platform::gles
