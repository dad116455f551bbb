// refused: no shader property of this name is declared
#include "engine/render/MaterialPropertyBlock.h"

void Use(engine::MaterialPropertyBlock& block) {
  block.SetFloat("_hasShien", 1);
}
