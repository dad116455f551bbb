// Textures made ready for the GPU ahead of their first draw (TextureImage), on the thread that
// loads them: while the window opens, its loader thread makes the images of the levels'
// textures and frees their CPU pixels; the renderer then fills its atlases from here at their
// first draw instead of working each texture out in the first frame. Filled on one thread,
// then handed to the renderer whole (GlesRenderer::Adopt); an image goes once it is uploaded.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "platform/gles/TextureImage.h"

namespace platform::gles {

class PreparedTextures {
 public:
  // Makes the images of every texture of `textures` that is only drawn (as a picture or as a
  // mask) and fits an atlas, and frees those textures' CPU pixels. Returns how many.
  int Prepare(const engine::TextureCache& textures);

  // The image of `texture` in `channels` channels (4 for a picture, 1 for a mask), moved out;
  // false when there is none.
  bool Take(const engine::TexturePtr& texture, int channels, TextureImage& out);
  // A texture whose image is still here, with the image's channels, in the order they were
  // made; null when none is left. Images whose texture is gone are dropped on the way.
  engine::TexturePtr Next(int& channels);
  // Drops the image of `texture`, if any.
  void Drop(const engine::Texture2D* texture) { images_.erase(texture); }
  size_t size() const { return images_.size(); }
  size_t bytes() const;

 private:
  struct Entry {
    std::weak_ptr<const engine::Texture2D> source;
    TextureImage image;
  };

  std::unordered_map<const engine::Texture2D*, Entry> images_;
  std::vector<const engine::Texture2D*> order_;  // as made: the loader's order, every launch
  size_t next_ = 0;                              // into order_, for Next
};

}  // namespace platform::gles
