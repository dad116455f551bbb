#include "platform/gles/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::gles {

namespace {

// Pixels a drawn edge may reach past its vertices: rasterising rounds to pixel centres and
// filtering reads a texel beyond.
constexpr int kMargin = 1;

}  // namespace

PixelRect PixelRect::Union(const PixelRect& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
          std::max(y1, other.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& other) const {
  PixelRect r{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
              std::min(y1, other.y1)};
  return r.empty() ? PixelRect{} : r;
}

void PixelBounds::Add(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    everything_ = true;
    return;
  }
  x0_ = std::min(x0_, x);
  y0_ = std::min(y0_, y);
  x1_ = std::max(x1_, x);
  y1_ = std::max(y1_, y);
}

PixelRect PixelBounds::rect(int width, int height) const {
  const PixelRect screen{0, 0, width, height};
  if (everything_) return screen;
  if (x1_ < x0_ || y1_ < y0_) return {};
  // Clamped before converting, so that a far point cannot overflow an int.
  auto low = [](float v, int size) {
    return static_cast<int>(std::floor(std::clamp(v, -1.0f, static_cast<float>(size) + 1)));
  };
  auto high = [](float v, int size) {
    return static_cast<int>(std::ceil(std::clamp(v, -1.0f, static_cast<float>(size) + 1)));
  };
  return PixelRect{low(x0_, width) - kMargin, low(y0_, height) - kMargin,
                   high(x1_, width) + kMargin, high(y1_, height) + kMargin}
      .Intersect(screen);
}

DamageTracker::DamageTracker() {
  for (auto* list : {&previous_, &current_}) list->reserve(512);
  for (auto* list : {&previousByKey_, &currentByKey_}) list->reserve(512);
}

void DamageTracker::Begin(int width, int height, uint64_t scene) {
  const PixelRect screen{0, 0, width, height};
  sceneChanged_ = scene != scene_ || !(screen == screen_);
  scene_ = scene;
  screen_ = screen;
  current_.clear();
  damage_ = {};
}

void DamageTracker::Add(const void* key, int part, uint64_t fingerprint, const PixelRect& bounds) {
  current_.push_back({key, part, fingerprint, bounds, -1, 0});
}

PixelRect DamageTracker::Finish() {
  SortByKey(current_, currentByKey_);
  Match();
  if (forgotten_ || sceneChanged_) damage_ = screen_;
  forgotten_ = false;
  std::swap(previous_, current_);
  std::swap(previousByKey_, currentByKey_);
  return damage_.Intersect(screen_);
}

void DamageTracker::SortByKey(const std::vector<Entry>& entries, std::vector<int>& byKey) {
  byKey.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) byKey[i] = static_cast<int>(i);
  // Ties keep the drawing order, so that two items of one key pair up in order.
  std::sort(byKey.begin(), byKey.end(), [&entries](int a, int b) {
    const Entry& ea = entries[static_cast<size_t>(a)];
    const Entry& eb = entries[static_cast<size_t>(b)];
    if (ea.key != eb.key) return std::less<const void*>()(ea.key, eb.key);
    if (ea.part != eb.part) return ea.part < eb.part;
    return a < b;
  });
}

void DamageTracker::Match() {
  for (Entry& e : previous_) e.match = -1;
  // Pairs by key, both lists walked in key order.
  size_t p = 0, c = 0;
  auto before = [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return std::less<const void*>()(a.key, b.key);
    return a.part < b.part;
  };
  while (p < previousByKey_.size() && c < currentByKey_.size()) {
    Entry& old = previous_[static_cast<size_t>(previousByKey_[p])];
    Entry& now = current_[static_cast<size_t>(currentByKey_[c])];
    if (before(old, now)) {
      ++p;
    } else if (before(now, old)) {
      ++c;
    } else {
      old.match = currentByKey_[c];
      now.match = previousByKey_[p];
      ++p;
      ++c;
    }
  }
  // Vanished, or changed.
  int rank = 0;
  for (Entry& old : previous_) {
    if (old.match < 0) {
      Damage(old.bounds);
      continue;
    }
    old.rank = rank++;
    const Entry& now = current_[static_cast<size_t>(old.match)];
    if (now.fingerprint != old.fingerprint || !(now.bounds == old.bounds)) {
      Damage(old.bounds);
      Damage(now.bounds);
    }
  }
  // Appeared, or drawn in another order against the items both frames draw: two items that
  // changed places leave at least one of them at another rank.
  rank = 0;
  for (Entry& now : current_) {
    if (now.match < 0) {
      Damage(now.bounds);
      continue;
    }
    now.rank = rank++;
    const Entry& old = previous_[static_cast<size_t>(now.match)];
    if (old.rank != now.rank) {
      Damage(old.bounds);
      Damage(now.bounds);
    }
  }
}

}  // namespace platform::gles
