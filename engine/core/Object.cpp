/*
 * Implements the counted anchors behind Ref and the recording of Ref addresses during cloning.
 */
#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

namespace detail {

RefRecorder* RefRecorder::active = nullptr;

void Retain(RefAnchor* anchor) {
  if (anchor) ++anchor->count;
}

void Release(RefAnchor* anchor) {
  if (anchor && --anchor->count == 0) delete anchor;
}

void RefRecorder::Note(RefAnchor** slot) {
  if (active) active->slots.push_back(slot);
}

void RefRecorder::Forget(RefAnchor** slot) {
  if (!active) return;
  auto& slots = active->slots;
  // The search runs backwards because short-lived Refs tend to be the latest noted.
  auto it = std::find(slots.rbegin(), slots.rend(), slot);
  if (it != slots.rend()) slots.erase(std::next(it).base());
}

}  // namespace detail

Object::~Object() {
  if (anchor_) {
    // Remaining Refs keep the anchor alive but now read null.
    anchor_->object = nullptr;
    detail::Release(anchor_);
  }
}

detail::RefAnchor* Object::anchor() {
  if (!anchor_) {
    // The initial count of 1 is the object's own share, released in its destructor.
    anchor_ = new detail::RefAnchor{this, 1};
  }
  return anchor_;
}

}  // namespace engine
