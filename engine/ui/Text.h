// A UI text label: the text it shows (UTF-8) and its colour.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Text : public ComponentOf<Text> {
 public:
  std::string text;
  Color color = Color::white();
};

}  // namespace engine
