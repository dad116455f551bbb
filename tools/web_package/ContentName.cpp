/*
 * Puts a hash of the file's bytes between its stem and its extension, leaving the folder part of
 * the path as it was.
 */
#include "tools/web_package/ContentName.h"

#include <cstdio>

namespace web_package {

std::string ContentHash(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a's offset basis
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  // Room for 16 digits and the closing zero; padding with zeros keeps short hashes at full length.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

std::filesystem::path ContentName(const std::filesystem::path& path,
                                  const std::vector<uint8_t>& bytes) {
  std::filesystem::path named = path;
  named.replace_filename(path.stem().string() + "." + ContentHash(bytes) +
                         path.extension().string());
  return named;
}

}  // namespace web_package
