// What a canvas element is drawn with: the materials in use for the UI image on the same
// object. The colour-pick page's swatch rows write their colour list into these, so that the
// material the canvas really draws with carries it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class CanvasRenderer : public ComponentOf<CanvasRenderer> {
 public:
  // One for an image with a material of its own, else none (the canvas then draws the
  // image with its plain UI look, which has no properties to set).
  int materialCount() const;
  // Material `index` in use, or null outside [0, materialCount()).
  const MaterialPtr& GetMaterial(int index = 0) const;
};

}  // namespace engine
