// What changed on the screen since the frame drawn last. Each frame the renderer names every
// item it draws, in the order it draws them, with a fingerprint of what the item emits and
// the bounds of the pixels it can touch; the tracker compares them with the last frame's by
// the item's key. The damage is the union of the old and the new bounds of every item that
// changed, appeared, vanished or moved in the drawing order against the others; whatever the
// items share (the screen, the camera, the clear colour) is one fingerprint of the scene, and
// a change of it damages everything. Nothing outside the damage can differ from the last
// frame, so the renderer draws only inside it, or nothing when it is empty. A steady frame
// allocates nothing: the lists keep their capacity.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gles {

// Whole pixels, origin bottom left: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const {
    return empty() ? 0 : static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0);
  }
  // The smallest rectangle holding both.
  PixelRect Union(const PixelRect& other) const;
  PixelRect Intersect(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

// Bounds in pixels as points come, grown to the whole pixels they touch.
class PixelBounds {
 public:
  void Add(float x, float y);
  // Everything: an item whose place on the screen cannot be told (a corner behind the eye).
  void AddEverything() { everything_ = true; }
  PixelRect rect(int width, int height) const;

 private:
  float x0_ = 1e30f, y0_ = 1e30f, x1_ = -1e30f, y1_ = -1e30f;
  bool everything_ = false;
};

class DamageTracker {
 public:
  DamageTracker();

  // Starts a frame on a screen of `width` x `height` pixels.
  void Begin(int width, int height, uint64_t scene);
  // One drawn item: `key` and `part` name it from frame to frame (a renderer and its material
  // slot, a UI graphic).
  void Add(const void* key, int part, uint64_t fingerprint, const PixelRect& bounds);
  // The damage of this frame against the last one; the screen when the scene changed or the
  // last frame is forgotten. This frame becomes the one to compare the next with.
  PixelRect Finish();
  // The next frame is compared with nothing: all of it is damage.
  void Forget() { forgotten_ = true; }

  int items() const { return static_cast<int>(previous_.size()); }

 private:
  struct Entry {
    const void* key;
    int part;
    uint64_t fingerprint;
    PixelRect bounds;
    int match;  // the same item's index in the other frame's list; -1: none
    int rank;   // among the items both frames draw, in drawing order
  };
  // Sorts the indices of `entries` by key.
  static void SortByKey(const std::vector<Entry>& entries, std::vector<int>& byKey);
  void Match();
  void Damage(const PixelRect& rect) { damage_ = damage_.Union(rect); }

  std::vector<Entry> previous_, current_;  // in drawing order
  std::vector<int> previousByKey_, currentByKey_;
  PixelRect screen_;
  uint64_t scene_ = 0;
  bool forgotten_ = true;
  bool sceneChanged_ = false;
  PixelRect damage_;
};

}  // namespace platform::gles
