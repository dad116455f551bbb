// Test helpers for the texture tests: a fresh temporary folder per test, and PNG files encoded
// with stb_image_write so the decoder meets real files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

// A temporary folder removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> EncodePng(int width, int height, int channels,
                               const std::vector<uint8_t>& pixels);
// A PNG of one colour.
std::vector<uint8_t> SolidPng(int width, int height);
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

}  // namespace engine::testing
