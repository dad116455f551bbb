#include "engine/assets/PngDecoder.h"

#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/assets/FileBytes.h"
#include "engine/assets/PngLayout.h"
#include "engine/assets/StbAllocation.h"

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Bounds what a texture file may cost to read; a 4096 × 4096 PNG stays well below it.
constexpr uintmax_t kMaxFileBytes = 128u << 20;

TextureLoad Refuse(const std::string& name, std::string problem) {
  return TextureLoad{{name, std::move(problem)}, nullptr};
}

// stb_image quotes the type of a chunk it does not know as the file spells it, raw bytes and
// line breaks included: the reason keeps printable characters only, as chunk names do.
std::string DecoderReason() {
  const char* reason = stbi_failure_reason();
  std::string printable = reason != nullptr ? reason : "unknown error";
  for (char& c : printable)
    if (c < ' ' || c > '~') c = '?';
  return printable;
}

// What a decode on this thread lets stb_image's buffers grow to; see StbAllocation.h.
thread_local size_t inflateBound = SIZE_MAX;
thread_local bool boundHit = false;

// The bound for one decode. stb_image makes its inflate buffer as large as the rows of a
// picture without interlace take, so for one the buffer never grows; an interlaced picture's
// seven passes take a little more, so its buffer may grow once, to twice that.
class InflateBound {
 public:
  explicit InflateBound(const PngLayout& layout) {
    const uint64_t bound = layout.inflatedBytes * (layout.interlaced ? 2 : 1);
    inflateBound = bound < SIZE_MAX ? static_cast<size_t>(bound) : SIZE_MAX;
    boundHit = false;
  }
  ~InflateBound() { inflateBound = SIZE_MAX; }
  InflateBound(const InflateBound&) = delete;
  InflateBound& operator=(const InflateBound&) = delete;

  bool hit() const { return boundHit; }
};

}  // namespace

extern "C" void* scrapbook_stbi_realloc(void* p, size_t oldSize, size_t newSize) {
  if (oldSize > 0 && newSize > inflateBound) {
    boundHit = true;
    return nullptr;
  }
  return std::realloc(p, newSize);
}

TextureLoad PngDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                               size_t budgetBytes) {
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return Refuse(name, "is not a PNG file");
  }
  if (bytes.size() > kMaxFileBytes) return Refuse(name, "is larger than 128 MiB");
  // The header alone tells the size, so an oversized picture is refused before any decoding,
  // and the chunks are checked before stb_image trusts their lengths.
  const PngLayout layout = PngLayout::Read(bytes);
  if (!layout.problem.empty()) return Refuse(name, "is not a valid PNG (" + layout.problem + ")");
  const std::string size =
      "is " + std::to_string(layout.width) + " × " + std::to_string(layout.height) + " pixels";
  if (layout.width == 0 || layout.height == 0) return Refuse(name, size + ", an empty picture");
  if (layout.width > kMaxSide || layout.height > kMaxSide)
    return Refuse(name, size + ", larger than 4096 × 4096");
  if (size_t{layout.width} * layout.height * 4 > budgetBytes) {
    TextureLoad refused = Refuse(name, size + ", more than the texture budget has left");
    refused.overBudget = true;
    return refused;
  }
  // In one chunk, stb_image gathers the data in one buffer, which then never grows.
  const std::vector<uint8_t> joined =
      layout.oneDataChunk ? std::vector<uint8_t>() : WithOneDataChunk(bytes);
  const std::vector<uint8_t>& input = layout.oneDataChunk ? bytes : joined;
  int width = 0, height = 0, channels = 0;
  const InflateBound bound(layout);
  std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(input.data(), static_cast<int>(input.size()), &width, &height,
                            &channels, 4),
      stbi_image_free);
  if (decoded == nullptr && bound.hit()) {
    return Refuse(name, "is not a valid PNG (its image data inflates to more than the " +
                            std::to_string(layout.inflatedBytes) + " bytes its " +
                            std::to_string(layout.width) + " × " + std::to_string(layout.height) +
                            " pixels take)");
  }
  if (decoded == nullptr) return Refuse(name, "is not a valid PNG (" + DecoderReason() + ")");

  // PNG rows run top-down; textures keep v = 0 as their first row.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> rgba(rowBytes * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    std::memcpy(&rgba[static_cast<size_t>(height - 1 - row) * rowBytes],
                decoded.get() + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  return TextureLoad{{name, {}},
                     std::make_shared<const Texture2D>(width, height, std::move(rgba), name)};
}

TextureLoad PngDecoder::Load(const std::filesystem::path& file, size_t budgetBytes) {
  const std::string name = file.string();
  FileBytes read = ReadFileBytes(file, kMaxFileBytes);
  if (!read.ok()) return Refuse(name, std::move(read.problem));
  return Decode(read.bytes, name, budgetBytes);
}

}  // namespace engine
