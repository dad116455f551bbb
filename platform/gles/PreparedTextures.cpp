#include "platform/gles/PreparedTextures.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

#include "platform/gles/GlTextureCache.h"

namespace platform::gles {

namespace {

// Threads beside the caller that make the images: the loading thread's part of the start-up
// is about a third as long with three.
constexpr unsigned kMostHelpers = 3;

}  // namespace

int PreparedTextures::Prepare(const engine::TextureCache& textures) {
  struct Work {
    engine::TexturePtr texture;
    int channels = 4;
    TextureImage image;
  };
  std::vector<Work> work;
  std::unordered_set<const engine::Texture2D*> seen;
  textures.ForEachDrawnOnly([&](const engine::TexturePtr& texture, engine::TextureUse use) {
    // The renderer takes larger ones whole, from their pixels.
    const int largest = GlTextureCache::kColourAtlasSide / 2;
    if (texture->width() > largest || texture->height() > largest) return;
    if (seen.insert(texture.get()).second)
      work.push_back({texture, use == engine::TextureUse::Mask ? 1 : 4, {}});
  });
  // Each image is made, and its texture's pixels freed, by one of a few threads: they are
  // independent, and the first frame waits for the last of them.
  std::atomic<size_t> next{0};
  auto make = [&work, &next] {
    for (size_t i; (i = next.fetch_add(1)) < work.size();) {
      work[i].image.Make(*work[i].texture, work[i].channels);
      work[i].texture->ReleasePixels();
    }
  };
  const unsigned helpers =
      std::min(kMostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers && i + 1 < work.size(); ++i) threads.emplace_back(make);
  make();
  for (std::thread& thread : threads) thread.join();
  for (Work& made : work) {
    Entry& entry = images_[made.texture.get()];
    order_.push_back(made.texture.get());
    entry.source = made.texture;
    entry.image = std::move(made.image);
  }
  return static_cast<int>(work.size());
}

bool PreparedTextures::Take(const engine::TexturePtr& texture, int channels, TextureImage& out) {
  auto found = images_.find(texture.get());
  // An address can be reused after its texture dies; the weak pointer then fails to match and the
  // stale image is refused. A channel mismatch leaves the entry in place.
  if (found == images_.end() || found->second.source.lock() != texture ||
      found->second.image.channels != channels)
    return false;
  out = std::move(found->second.image);
  images_.erase(found);
  return true;
}

engine::TexturePtr PreparedTextures::Next(int& channels) {
  for (; next_ < order_.size(); ++next_) {
    auto found = images_.find(order_[next_]);
    if (found == images_.end()) continue;  // taken by a frame that drew it
    if (engine::TexturePtr texture = found->second.source.lock()) {
      channels = found->second.image.channels;
      return texture;
    }
    images_.erase(found);
  }
  return nullptr;
}

size_t PreparedTextures::bytes() const {
  size_t total = 0;
  for (const auto& [texture, entry] : images_) total += entry.image.bytes();
  return total;
}

}  // namespace platform::gles
