// refused: no shader of this name is declared
#include "engine/render/Material.h"

void Use() {
  engine::Material material("stickr");
}
