/*
 * Keeps the newest kLineCount lines by dropping the oldest one after an addition overflows.
 */
#include "engine/services/PublisherDebugOverlay.h"

namespace engine {

void PublisherDebugOverlay::AddLine(std::string line) {
  lines_.push_back(std::move(line));
  if (lines_.size() > kLineCount) lines_.pop_front();
}

}  // namespace engine
