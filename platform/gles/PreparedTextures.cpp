#include "platform/gles/PreparedTextures.h"

#include "platform/gles/GlTextureCache.h"

namespace platform::gles {

int PreparedTextures::Prepare(const engine::TextureCache& textures) {
  int prepared = 0;
  textures.ForEachDrawnOnly([&](const engine::TexturePtr& texture, engine::TextureUse use) {
    // The renderer takes larger ones whole, from their pixels.
    const int largest = GlTextureCache::kColourAtlasSide / 2;
    if (texture->width() > largest || texture->height() > largest) return;
    Entry& entry = images_[texture.get()];
    if (!entry.source.lock()) order_.push_back(texture.get());
    entry.source = texture;
    entry.image.Make(*texture, use == engine::TextureUse::Mask ? 1 : 4);
    texture->ReleasePixels();
    ++prepared;
  });
  return prepared;
}

bool PreparedTextures::Take(const engine::TexturePtr& texture, int channels, TextureImage& out) {
  auto found = images_.find(texture.get());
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
