// compiles: declared names, each under its own type
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

void Use(engine::MaterialPropertyBlock& block) {
  engine::Material material("sticker");
  material.SetFloat("_hasShine", 1);
  block.SetColor("_backColor", engine::Color::white());
}
