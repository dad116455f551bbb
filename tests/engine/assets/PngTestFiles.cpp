/*
 * Makes the files that the tests read: a folder of its own for each test, PNG bytes encoded in
 * memory, and a writer that puts bytes on disk. Encoding and writing are separate steps, so a test
 * can decode the bytes directly or damage them first.
 */
#include "tests/engine/assets/PngTestFiles.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <fstream>

namespace engine::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scrapbook-png-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs a writable string, and it creates
  // the folder as well as naming it.
  path_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  // Given an error_code, remove_all reports a failure instead of throwing, and an exception
  // leaving a destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> EncodePng(int width, int height, int channels,
                               const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  // The encoder takes a plain C callback, so the lambda can capture nothing and receives the
  // output vector through context.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

std::vector<uint8_t> SolidPng(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 10;
    pixels[i + 1] = 200;
    pixels[i + 2] = 30;
    pixels[i + 3] = 255;
  }
  return EncodePng(width, height, 4, pixels);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing
