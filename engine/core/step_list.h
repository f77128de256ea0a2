#pragma once
// The components a system steps each frame, in the order they joined. A step may add members
// (appended) or remove them (their slot is emptied, the list closes up after the walk), so
// the walk goes by index and never through a stale iterator.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class StepList {
  public:
    void add(T* item) { items_.push_back(item); }
    void remove(T* item) {
        std::replace(items_.begin(), items_.end(), item, static_cast<T*>(nullptr));
    }

    // Calls fn for every member present, members added during the walk included.
    template <class F>
    void forEach(F&& fn) {
        walk(static_cast<size_t>(-1), fn);
    }
    // Calls fn only for the members there when the walk begins.
    template <class F>
    void forEachPresent(F&& fn) {
        walk(items_.size(), fn);
    }

  private:
    template <class F>
    void walk(size_t count, F& fn) {
        for (size_t i = 0; i < count && i < items_.size(); ++i)
            if (T* item = items_[i]) fn(*item);
        std::erase(items_, nullptr);
    }

    std::vector<T*> items_;
};

}  // namespace eng
