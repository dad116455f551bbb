#include "engine/render/Shader.h"

#include <deque>
#include <functional>
#include <map>

#include "engine/render/MaterialContract.h"

namespace engine {

namespace {

// One table for the process: ids are pure functions of names, never engine state, so they may
// outlive an Engine and be shared by every test of a run. A deque keeps names in place.
// The material contract's properties come first, so that a declared property's id is its
// place in the contract.
struct NameTable {
  NameTable() {
    for (const PropertyDeclaration& property : kDeclaredProperties) Add(property.name);
  }
  int Add(std::string_view name) {
    int id = static_cast<int>(names.size());
    names.emplace_back(name);
    ids.emplace(names.back(), id);
    return id;
  }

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
  return table.Add(name);
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  NameTable& table = Table();
  if (id < 0 || static_cast<size_t>(id) >= table.names.size()) return none;
  return table.names[static_cast<size_t>(id)];
}

}  // namespace engine
