// The soft shadows under the pages: for each page mask (the page's "_AlphaTex", or the whole
// rectangle for a page without one) a small blurred copy with room around it for the blur,
// made on the CPU from the mask's coverage (GlTextureCache::CoverageOf) the first time it is
// needed, and kept while the mask lives. The world pass draws it, darkened and offset, under
// the renderers whose material asks for a "_Shadow".
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "platform/gles/GlTextureCache.h"

namespace platform::gles {

struct PageShadow {
  engine::TexturePtr texture;    // white, the blurred silhouette in alpha
  float scaleX = 1, scaleY = 1;  // how much larger than the page its quad is
};

class PageShadows {
 public:
  static constexpr int kSmallSide = 96;  // pixels of the blurred copy's longer page side
  static constexpr int kBlur = 5;        // pixels of the small copy: the blur's radius

  // The shadow of `mask`, whose coverage is `coverage` (null: a bare rectangle).
  const PageShadow& Get(const engine::TexturePtr& mask, const MaskCoverage* coverage);

 private:
  struct Entry {
    std::weak_ptr<const engine::Texture2D> source;
    PageShadow shadow;
  };

  PageShadow Make(const MaskCoverage* mask) const;

  std::unordered_map<const engine::Texture2D*, Entry> entries_;
  PageShadow rectangle_;
};

}  // namespace platform::gles
