// Names that change with what a file holds: "assets/pages/page1.png" becomes
// "assets/pages/page1.<16 hex digits>.png", the digits a 64-bit FNV-1a hash of its bytes. The
// server lets a browser keep such a file for good (it never changes under its name), and a page
// only ever meets the program and the assets of its own build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace web_package {

std::filesystem::path ContentName(const std::filesystem::path& path,
                                  const std::vector<uint8_t>& bytes);
// The 16 hex digits of the hash of `bytes`.
std::string ContentHash(const std::vector<uint8_t>& bytes);

}  // namespace web_package
