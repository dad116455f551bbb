#include "engine/render/Shader.h"

#include <deque>
#include <functional>
#include <map>

namespace engine {

namespace {

// One table for the process: ids are pure functions of names, never engine state, so they may
// outlive an Engine and be shared by every test of a run. A deque keeps names in place.
struct NameTable {
  std::map<std::string, int, std::less<>> ids;
  std::deque<std::string> names;
};

NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  NameTable& table = Table();
  auto it = table.ids.find(name);
  if (it != table.ids.end()) return it->second;
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(table.names.back(), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  NameTable& table = Table();
  if (id < 0 || static_cast<size_t>(id) >= table.names.size()) return none;
  return table.names[static_cast<size_t>(id)];
}

}  // namespace engine
