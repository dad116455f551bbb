/*
 * Keeps one process-wide pointer to the current parts; MakeCurrent returns the old one, so nested
 * engines can restore it.
 */
#include "engine/core/EngineParts.h"

#include <cassert>

namespace engine {

namespace {

EngineParts* current = nullptr;

}  // namespace

EngineParts& EngineParts::Current() {
  assert(current && "no Engine is running");
  return *current;
}

EngineParts* EngineParts::MakeCurrent(EngineParts* parts) {
  EngineParts* before = current;
  current = parts;
  return before;
}

}  // namespace engine
