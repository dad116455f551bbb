// A row of colour swatches on the colour-pick page: a short list of colour slots kept in the
// "colorArray" vector array of this UI image's material and of a second element, `back`,
// that shows the same list. AddColor fills the next slot. An unfilled slot holds 9999 in
// every channel, far outside a colour's 0 to 1, so the swatch shader tells it apart.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasRenderer.h"

namespace game {

using namespace engine;

class AlphaScript : public ComponentOf<AlphaScript> {
 public:
  static constexpr float kEmpty = 9999;  // every channel of an unfilled slot

  std::vector<Vector4> colors = std::vector<Vector4>(4, {kEmpty, kEmpty, kEmpty, kEmpty});
  int currentColor = 0;  // the next slot to fill
  Ref<CanvasRenderer> back;

  // Fills slot currentColor with colorAdd and hands the list to both materials in use. With
  // every slot filled it does nothing: the list never grows past its slots.
  void AddColor(Color colorAdd);

 protected:
  void Start() override;
};

}  // namespace game
