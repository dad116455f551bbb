// The preference store as game code calls it: static operations on the current Engine's
// prefs. Reads come from memory; writes reach the disk at the end of the frame.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace engine
