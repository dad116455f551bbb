// A behaviour that writes each lifecycle call it gets into a shared journal, so tests can
// assert on the order of Awake, OnEnable, Start, Update, LateUpdate, OnDisable and OnDestroy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class LifecycleProbe : public ComponentOf<LifecycleProbe> {
 public:
  explicit LifecycleProbe(Journal* journal = nullptr, std::string label = {})
      : journal_(journal), label_(std::move(label)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal_) journal_->push_back(label_ + "." + what);
  }
  Journal* journal_;
  std::string label_;
};

// A bare host for routines in tests.
class Host : public ComponentOf<Host> {};

}  // namespace engine::testing
