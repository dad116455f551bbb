// Shader property names as small integer ids. Materials, property blocks and animation tracks
// key their values by id, so a steady frame of Get/Set compares integers and allocates nothing.
// Game code may keep ids in statics: an id names the same property for the whole process. The
// properties of the material contract (MaterialContract.h) have the first ids, in its order.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Shader {
 public:
  Shader() = delete;

  // Entries of a vector array ("colorArray") that a shader reads; later ones are not drawn.
  static constexpr int kMaxVectorArrayLength = 8;

  // The id of a property name ("_MainTex", "_Color"...); the first call for a name makes it.
  static int PropertyToID(std::string_view name);
  // The name an id was made from; empty for an id no name has.
  static const std::string& PropertyName(int id);
};

}  // namespace engine
