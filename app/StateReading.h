// Reading the game's state report (game/core/GameStateReport.h) as a player's eye reads the
// screen: a missing or mistyped key reads as nothing, never as an error. Keys are named by
// game/core/StateKeys.h (`keys::kPages`). Used by the autoplay bot and its finger's reach.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "game/core/StateKeys.h"

namespace state_reading {

namespace keys = game::state_keys;

// The member `key` of `object`; null when there is none.
inline const nlohmann::json& At(const nlohmann::json& object, const char* key) {
  static const nlohmann::json kNull;
  if (!object.is_object()) return kNull;
  auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

inline bool Flag(const nlohmann::json& object, const char* key) {
  const nlohmann::json& value = At(object, key);
  return value.is_boolean() && value.get<bool>();
}

// A point [x, y].
inline bool Point(const nlohmann::json& value, engine::Vector2& point) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return false;
  point = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

}  // namespace state_reading
