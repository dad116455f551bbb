// Reads a whole asset file into memory for a decoder (PNG pictures, WAV sounds), refusing a
// missing file, a folder, anything else that is not a regular file (a named pipe), an
// unreadable file and one larger than the decoder accepts. The refusal is a phrase that
// follows the file's name: "does not exist".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct FileBytes {
  std::vector<uint8_t> bytes;
  std::string problem;  // empty when the bytes were read

  bool ok() const { return problem.empty(); }
};

FileBytes ReadFileBytes(const std::filesystem::path& file, uintmax_t maxBytes);

}  // namespace engine
