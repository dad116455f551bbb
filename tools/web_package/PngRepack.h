// PNG files re-encoded smaller for the browser, pixel for pixel the same: each row gets the
// PNG filter that suits it best and the whole image the strongest zlib compression. The
// bundled art is written with unfiltered rows because they decode fastest on the desktop;
// over a network the bytes matter more. The web packager runs it on every texture, and
// encodes the page's icons the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace web_package {

// `png` re-encoded, or the same bytes when that is no smaller; false, with the reason in
// `error`, when `png` cannot be decoded or the new file would not decode to the same pixels.
bool RepackPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& out, std::string& error);
// A PNG of `channels` 8-bit channels a pixel (1 to 4), rows from the top, encoded the same
// way; false when it cannot be compressed.
bool EncodePng(const uint8_t* pixels, int width, int height, int channels,
               std::vector<uint8_t>& out);

}  // namespace web_package
