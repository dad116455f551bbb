#include "engine/assets/PngDecoder.h"

#include <stb_image.h>

#include <cstring>
#include <memory>

#include "engine/assets/FileBytes.h"

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Bounds what a texture file may cost to read; a 4096 × 4096 PNG stays well below it.
constexpr uintmax_t kMaxFileBytes = 128u << 20;

TextureLoad Refuse(const std::string& name, std::string problem) {
  return TextureLoad{nullptr, name, std::move(problem)};
}

std::string DecoderReason() {
  const char* reason = stbi_failure_reason();
  return reason != nullptr ? reason : "unknown error";
}

}  // namespace

TextureLoad PngDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return Refuse(name, "is not a PNG file");
  }
  if (bytes.size() > kMaxFileBytes) return Refuse(name, "is larger than 128 MiB");
  const auto* data = bytes.data();
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The header alone tells the size, so an oversized picture is refused before any decoding.
  if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
    return Refuse(name, "is not a valid PNG (" + DecoderReason() + ")");
  }
  if (width > kMaxSide || height > kMaxSide) {
    return Refuse(name, "is " + std::to_string(width) + " × " + std::to_string(height) +
                            " pixels, larger than 4096 × 4096");
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
  if (decoded == nullptr) return Refuse(name, "is not a valid PNG (" + DecoderReason() + ")");

  // PNG rows run top-down; textures keep v = 0 as their first row.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> rgba(rowBytes * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    std::memcpy(&rgba[static_cast<size_t>(height - 1 - row) * rowBytes],
                decoded.get() + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  return TextureLoad{
      std::make_shared<const Texture2D>(width, height, std::move(rgba), name), name, {}};
}

TextureLoad PngDecoder::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  FileBytes read = ReadFileBytes(file, kMaxFileBytes);
  if (!read.ok()) return Refuse(name, std::move(read.problem));
  return Decode(read.bytes, name);
}

}  // namespace engine
