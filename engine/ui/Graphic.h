// The base of what a canvas draws (Image, Text): a colour and the rectangle and canvas the
// element belongs to. The renderer reads these; game code tints through `color`.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();

  RectTransform* rectTransform() const;
  // The nearest canvas on this object or above it; null outside any canvas.
  Canvas* canvas() const;
};

}  // namespace engine
