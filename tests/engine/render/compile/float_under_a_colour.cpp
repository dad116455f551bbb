// refused: this property is declared with another type of value
#include "engine/render/MaterialPropertyBlock.h"

void Use(engine::MaterialPropertyBlock& block) {
  block.SetFloat("_Color", 1);
}
