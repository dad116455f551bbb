// The publisher kit's debug overlay: a small on-screen panel listing the kit's last events.
// Start-up hides it. This is its state only (hidden or not, the lines to show); the renderer
// draws it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace engine {

class PublisherDebugOverlay {
 public:
  static constexpr size_t kLineCount = 8;

  bool hidden() const { return hidden_; }
  void Hide() { hidden_ = true; }

  // Oldest first; at most kLineCount.
  const std::deque<std::string>& lines() const { return lines_; }
  void AddLine(std::string line);

 private:
  bool hidden_ = false;
  std::deque<std::string> lines_;
};

}  // namespace engine
