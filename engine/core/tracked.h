#pragma once
// Weak references to engine-owned things (objects, components). Objects are destroyed by the
// engine at the end of a frame; a Ref held by anyone else then reads as empty instead of
// dangling, so "is my target still there?" is a plain null test.

#include <memory>

namespace eng {

class Tracked {
  public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    // A copy is a new thing with a life of its own: it never shares the original's token.
    Tracked(const Tracked&) : token_(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<char> lifeToken() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
  public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    // The only way to a raw pointer, and by name: a raw pointer outlives the check.
    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace eng
