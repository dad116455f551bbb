// The colour-pick page's picker. The page's material carries a key texture under "_Alpha"
// in which every pixel of a region holds that region's key colour. While a finger is held
// on the page, the key colour under it is matched against `colorToCompare` (the first colour
// within 0.5 wins, over all four channels); a region not picked before is recorded in the next
// slot of `colorClicked` and the page-rip animation plays once before the next pick.
//
// Safe forms where the page's data falls short: a pick with every slot of `colorClicked`
// filled is ignored, as is a hit object whose material has no "_Alpha" texture; with no
// `pageRipAnimator` there is no rip to wait for, so the next pick may follow at once.
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

using namespace engine;

class ShaderTest : public ComponentOf<ShaderTest> {
 public:
  static constexpr float kMatchDistance = 0.5f;  // colour-space distance of a match, inclusive

  std::vector<Color> colorToCompare;  // the key colour of each region, in region order
  // The pick list: slot i holds the i-th pick as (r, g, b, a). The scene gives it its slots;
  // an unfilled slot must equal no region colour.
  std::vector<Vector4> colorClicked;
  int selectedColors = 0;  // picks so far: the next slot to fill
  Ref<Animator> pageRipAnimator;
  bool canTouch = true;  // false from a pick until the rip has played through

  // [Region boxes] per region, parallel to colorToCompare: the smallest (x) and largest (y)
  // pixel of the region along the key texture's width and height.
  std::vector<Vector2> minMaxX;
  std::vector<Vector2> minMaxY;
  int texWidth = 0;   // pixels of the key texture
  int texHeight = 0;  // pixels of the key texture
  // The texture coordinates of the rip mesh as it was made. On each pick a copy is remapped
  // into the picked region's box and given to `ripMesh`, so the rip shows that region.
  std::vector<Vector2> originalUvs;
  Ref<SkinnedMeshRenderer> ripMesh;

  // The key colour `pixel` matches: the first region colour within kMatchDistance of it,
  // else transparent black.
  Color Match(Color pixel) const;

 protected:
  void Update() override;

 private:
  bool AlreadyPicked(Color match) const;
  void ShowRegionOnRip(Color match);
  Routine IEWaitForRip();
};

}  // namespace game
