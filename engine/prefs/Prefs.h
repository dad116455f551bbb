// The preference store's values: named integers, floats and texts kept in memory, so a read
// never touches the disk. Every write is noted as a change; SaveStore hands the changes of a
// frame to the backend at the end of that frame. Game code reaches it through PlayerPrefs.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// One key as it must be stored: `value` is null when the key was deleted.
struct PrefChange {
  std::string_view key;
  const PrefValue* value;
};

class Prefs {
 public:
  using Values = std::unordered_map<std::string, PrefValue>;

  // A key holding another type reads as the default, as a missing one does.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // What `key` holds, whatever its type; null when it is missing. For tools and tests.
  const PrefValue* Find(std::string_view key) const;
  // Every key present with its value: what a backend would hold once the changes are in.
  Values Snapshot() const;

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void DeleteKey(std::string_view key);

  // [Store side] Replaces every value with what the backend holds; nothing is pending after.
  void Reset(Values values);
  bool HasChanges() const { return !dirty_.empty(); }
  // The changes since the last commit, one per key, in the order the keys were first changed.
  void CollectChanges(std::vector<PrefChange>& out) const;
  void MarkCommitted();

 private:
  struct Entry {
    PrefValue value;
    bool present = true;  // false: deleted, kept until the deletion is committed
    bool dirty = false;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, PrefValue value);
  void MarkDirty(Entries::value_type& entry);

  Entries entries_;
  // Node pointers stay valid when the map rehashes; deleted entries are erased only once
  // their deletion has been committed and this list is empty again.
  std::vector<Entries::value_type*> dirty_;
};

}  // namespace engine
