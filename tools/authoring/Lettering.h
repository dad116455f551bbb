// Words set in a TrueType font as signed-distance shapes, one per letter, so lettering gets
// the same clean edges and outlines as the drawn shapes. Used for the FUN and YUMMY pictures
// and the page headlines.
#pragma once

#include <string>
#include <vector>

#include "tools/authoring/Sdf.h"

namespace tools {

struct SetWord {
  std::vector<Sdf> letters;
  std::vector<V2> centres;                         // of each letter's box
  float left = 0, top = 0, right = 0, bottom = 0;  // the ink's bounds
};

class Font {
 public:
  // Loads a .ttf file; exits the generator with a message if it cannot.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Sets `text` with its capital height `capHeight` and its ink centred on `centre`;
  // `spacing` adds to each advance (in units of the cap height).
  SetWord Set(const std::string& text, V2 centre, float capHeight, float spacing = 0) const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace tools
