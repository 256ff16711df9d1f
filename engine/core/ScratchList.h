#pragma once
// ScratchList<T>: a vector borrowed for the length of one call from a free list and handed back
// cleared, its capacity kept (main thread only, like the rest of the frame). Code that game hooks may re-enter (activation,
// sequences) still reuses its buffers frame after frame: each nesting level gets its own.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
  public:
    ScratchList() {
        std::vector<std::vector<T>>& pool = Pool();
        if (!pool.empty()) {
            list_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ScratchList() {
        list_.clear();
        Pool().push_back(std::move(list_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

  private:
    static std::vector<std::vector<T>>& Pool() {
        // Never freed: objects destroyed at exit may still borrow.
        static auto* pool = new std::vector<std::vector<T>>();
        return *pool;
    }
    std::vector<T> list_;
};

} // namespace engine
