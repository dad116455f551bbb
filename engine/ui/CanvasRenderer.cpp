/*
 * Presents the optional material of the Image on the same object as a list of zero or one entries.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

int CanvasRenderer::materialCount() const {
  const Image* image = GetComponent<Image>();
  return image && image->material ? 1 : 0;
}

const MaterialPtr& CanvasRenderer::GetMaterial(int index) const {
  // Static, because the returned reference must outlive the call.
  static const MaterialPtr none;
  if (index != 0 || materialCount() == 0) return none;
  return GetComponent<Image>()->material;
}

}  // namespace engine
