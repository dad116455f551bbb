/*
 * Keeps handler registrations in order and calls them for each gesture. While Raise runs, entries_
 * keeps its size and order: additions wait in pending_ and removals only set a mark. The end of
 * Raise drops the marked entries, then appends the pending ones.
 */
#include "engine/input/GestureEvent.h"

namespace engine {

GestureEvent::Handle GestureEvent::Subscribe(Handler handler) {
  Entry entry;
  entry.handler = std::move(handler);
  return Add(std::move(entry));
}

GestureEvent::Handle GestureEvent::Add(Entry entry) {
  // Ids start at 1, so a default Handle matches no registration.
  entry.id = nextId_++;
  Handle handle{entry.id};
  // During a delivery entries_ must not move: a handler of it may be running.
  (delivering_ ? pending_ : entries_).push_back(std::move(entry));
  return handle;
}

void GestureEvent::Unsubscribe(Handle handle) {
  for (size_t i = 0; i < pending_.size(); ++i)
    if (pending_[i].id == handle.id) {
      // Erased at once even during a delivery, since Raise does not walk pending_.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == handle.id && !entries_[i].removed) {
      RemoveAt(i);
      return;
    }
}

void GestureEvent::RemoveLatest(const void* owner, Thunk thunk, const MethodKey& key) {
  // Pending entries are newer than those in entries_, so searching them first, and both lists
  // backwards, finds the latest.
  for (size_t i = pending_.size(); i-- > 0;)
    if (pending_[i].Is(owner, thunk, key)) {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  for (size_t i = entries_.size(); i-- > 0;)
    if (!entries_[i].removed && entries_[i].Is(owner, thunk, key)) {
      RemoveAt(i);
      return;
    }
}

void GestureEvent::RemoveAt(size_t index) {
  if (delivering_) {
    entries_[index].removed = true;
    ++marked_;
  } else {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

int GestureEvent::count() const {
  // Three entries with one marked, plus one pending, count as 3.
  return static_cast<int>(entries_.size() + pending_.size()) - marked_;
}

void GestureEvent::Raise(const Gesture& gesture) {
  delivering_ = true;
  // Entries marked removed during this delivery still get it: it began before they left.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.anchor.gone()) {
      // A handler may have marked this entry already; counting it twice would make count() too
      // low.
      if (!entry.removed) {
        entry.removed = true;
        ++marked_;
      }
      continue;
    }
    if (entry.owner) {
      entry.thunk(entry.owner, entry.key, gesture);
    } else {
      entry.handler(gesture);
    }
  }
  delivering_ = false;
  if (marked_ > 0) {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (!entries_[i].removed) {
        // Skips moving an entry onto itself.
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
      }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    marked_ = 0;
  }
  // Appended after the compaction, which keeps registration order.
  for (Entry& entry : pending_) entries_.push_back(std::move(entry));
  pending_.clear();
}

}  // namespace engine
