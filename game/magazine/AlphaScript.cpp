/*
 * Keeps the slot list on the component and copies it whole into the materials: Start seeds the
 * image's own material, and AddColor refreshes the one each renderer currently holds.
 */
#include "game/magazine/AlphaScript.h"

#include "engine/ui/Image.h"

namespace game {

namespace {

void Give(const CanvasRenderer* renderer, const std::vector<Vector4>& colors) {
  if (!renderer) return;
  if (const MaterialPtr& material = renderer->GetMaterial(0))
    material->SetVectorArray(properties::kColorArray, colors);
}

}  // namespace

void AlphaScript::Start() {
  const Image* image = GetComponent<Image>();
  if (image && image->material) image->material->SetVectorArray(properties::kColorArray, colors);
}

void AlphaScript::AddColor(Color colorAdd) {
  // With the default four slots, a fifth call finds currentColor at 4 and returns.
  if (currentColor < 0 || static_cast<size_t>(currentColor) >= colors.size()) return;
  colors[static_cast<size_t>(currentColor)] = {colorAdd.r, colorAdd.g, colorAdd.b, colorAdd.a};
  Give(GetComponent<CanvasRenderer>(), colors);
  Give(back.get(), colors);
  ++currentColor;
}

}  // namespace game
