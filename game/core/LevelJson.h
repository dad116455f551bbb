// Reading level JSON: a whole file into a value (malformed JSON reported with line and column),
// and typed access to its fields that records a problem naming the field instead of throwing.
// Used by LevelLoader for level files and the level index.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "game/core/LevelProblem.h"

namespace game {

class LevelJson {
 public:
  // `file` is the name problems carry (relative to the assets folder).
  LevelJson(std::string file, LevelProblems& problems)
      : file_(std::move(file)), problems_(problems) {}

  // The parsed file, or nothing after recording why it could not be read or parsed.
  std::optional<nlohmann::json> Read(const std::filesystem::path& path);

  // Each accessor records "FIELD: what is wrong" and returns nothing when the field is missing
  // or has the wrong type.
  const nlohmann::json* Object(const nlohmann::json& value, const std::string& field);
  const nlohmann::json* Array(const nlohmann::json& value, const std::string& field);
  const nlohmann::json* Member(const nlohmann::json& object, const char* key,
                               const std::string& field);
  std::optional<std::string> String(const nlohmann::json& value, const std::string& field);
  std::optional<int> Int(const nlohmann::json& value, const std::string& field);
  std::optional<engine::Vector3> Vector3(const nlohmann::json& value, const std::string& field);

  // Warns about members of `object` not among `known`: most likely a misspelt field.
  void WarnUnknown(const nlohmann::json& object, std::initializer_list<const char*> known,
                   const std::string& field);

  void Error(const std::string& field, const std::string& what);
  void Warning(const std::string& field, const std::string& what);

 private:
  std::string file_;
  LevelProblems& problems_;
};

// "pages[0].stickers" from "pages[0]" and "stickers"; a top-level field stands alone.
std::string FieldPath(const std::string& parent, const std::string& member);
std::string FieldPath(const std::string& parent, size_t index);

}  // namespace game
