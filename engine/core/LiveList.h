// The engine's lists of live components of one kind (renderers, animators, particle systems),
// in the order they went live. The renderer walks one to draw, Engine::Step walks the others
// at pass 6. A component joins in OnEnable and leaves in OnDisable through its LiveLink.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList;

// A component's place in a LiveList. Copying a component (Instantiate) gives a link that is
// in no list: the copy joins on its own OnEnable. A link leaves its list when destroyed.
template <class T>
class LiveLink {
 public:
  LiveLink() = default;
  LiveLink(const LiveLink&) {}
  LiveLink& operator=(const LiveLink&) { return *this; }
  ~LiveLink() { Leave(); }

  void Join(LiveList<T>& list, T& item) {
    Leave();
    list.Add(item, *this);
  }
  void Leave() {
    if (list_) list_->RemoveAt(index_);
  }
  bool joined() const { return list_ != nullptr; }

 private:
  friend class LiveList<T>;
  LiveList<T>* list_ = nullptr;
  size_t index_ = 0;
};

template <class T>
class LiveList {
 public:
  LiveList() = default;
  LiveList(const LiveList&) = delete;
  LiveList& operator=(const LiveList&) = delete;
  ~LiveList() {
    for (Entry& e : entries_)
      if (e.item) e.link->list_ = nullptr;
  }

  // Calls f(item) for every live item, in order. Items that leave during the walk are
  // skipped; items that join during it wait for the next walk.
  template <class F>
  void ForEach(F&& f) {
    size_t count = entries_.size();
    ++walking_;
    for (size_t i = 0; i < count; ++i)
      if (T* item = entries_[i].item) f(*item);
    --walking_;
    Compact();
  }

  size_t size() const { return entries_.size() - holes_; }

 private:
  friend class LiveLink<T>;
  struct Entry {
    T* item;
    LiveLink<T>* link;
  };

  void Add(T& item, LiveLink<T>& link) {
    link.list_ = this;
    link.index_ = entries_.size();
    entries_.push_back({&item, &link});
  }
  void RemoveAt(size_t index) {
    LiveLink<T>* link = entries_[index].link;
    link->list_ = nullptr;
    entries_[index] = {nullptr, nullptr};
    ++holes_;
    // Amortised: a list nobody walks (the headless renderer's) still stays small.
    if (holes_ * 2 > entries_.size()) Compact();
  }
  // Closes the holes in place, keeping the order; never during a walk.
  void Compact() {
    if (walking_ > 0 || holes_ == 0) return;
    size_t kept = 0;
    for (Entry& e : entries_) {
      if (!e.item) continue;
      e.link->index_ = kept;
      entries_[kept++] = e;
    }
    entries_.resize(kept);
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace engine
