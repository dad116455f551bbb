/*
 * Keeps typed values in a hash map beside a list of the entries changed since the last commit.
 * Writes and deletions mark an entry dirty, CollectChanges reads the list, and MarkCommitted
 * empties it once the backend has stored it.
 */
#include "engine/prefs/Prefs.h"

namespace engine {

// A deleted entry stays in the map until its commit, so finding the key is not enough: `present`
// is tested too.
template <class T>
T Prefs::Get(std::string_view key, T defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.present) return defaultValue;
  const T* value = std::get_if<T>(&it->second.value);
  return value ? *value : defaultValue;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  return Get(key, defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(key, std::string(defaultValue));
}

bool Prefs::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

const PrefValue* Prefs::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.present ? &it->second.value : nullptr;
}

Prefs::Values Prefs::Snapshot() const {
  Values values;
  for (const auto& [key, entry] : entries_)
    if (entry.present) values.emplace(key, entry.value);
  return values;
}

void Prefs::Set(std::string_view key, PrefValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{std::move(value)}).first;
  } else {
    Entry& entry = it->second;
    // Writing the value a key already holds changes nothing on disk: no transaction for it.
    if (entry.present && entry.value == value) return;
    entry.value = std::move(value);
    entry.present = true;
  }
  MarkDirty(*it);
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.present) return;
  // Only flagged, since the backend still has to be told; erasing now would lose the key that the
  // change carries.
  it->second.present = false;
  MarkDirty(*it);
}

// The flag keeps one list item per key: set, delete, set in one frame yields a single change with
// the final value.
void Prefs::MarkDirty(Entries::value_type& entry) {
  if (entry.second.dirty) return;
  entry.second.dirty = true;
  dirty_.push_back(&entry);
}

void Prefs::Reset(Values values) {
  entries_.clear();
  dirty_.clear();
  for (auto& [key, value] : values) entries_.emplace(key, Entry{std::move(value)});
}

// The changes point into the map, so they must be used before MarkCommitted or Reset erases
// entries.
void Prefs::CollectChanges(std::vector<PrefChange>& out) const {
  for (const Entries::value_type* entry : dirty_) {
    const Entry& e = entry->second;
    out.push_back({entry->first, e.present ? &e.value : nullptr});
  }
}

void Prefs::MarkCommitted() {
  for (Entries::value_type* entry : dirty_) entry->second.dirty = false;
  for (Entries::value_type* entry : dirty_) {
    if (!entry->second.present) entries_.erase(entries_.find(entry->first));
  }
  dirty_.clear();
}

}  // namespace engine
