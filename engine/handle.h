#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code reaches through a handle whose object or component has been removed.
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A reference to a scene object or component that may outlive a frame. It reads as none as soon as
// its target is removed (even before the memory goes away at the end of the frame).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& target) : target_(target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Handle(const Handle<U>& other) : target_(other.weak()) {}

  // The target, or nullptr when none or removed. The pointer stays valid until the end of the
  // current frame (outside a frame: the end of the next one, or the engine's end), even if the target
  // is removed meanwhile, since removed targets are freed only then. Use it within the code that
  // asked for it; to reach the target later, keep the handle and call get() again.
  T* get() const {
    auto locked = target_.lock();
    if (!locked || locked->IsRemoved()) return nullptr;
    return locked.get();
  }
  std::shared_ptr<T> lock() const {
    auto locked = target_.lock();
    if (!locked || locked->IsRemoved()) return nullptr;
    return locked;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReferenceError("access through a handle whose target is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }

  void reset() { target_.reset(); }
  const std::weak_ptr<T>& weak() const { return target_; }

  // Two handles are equal when they name the same live target, or are both none.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  // Casts to a component type; none when the target is not of that type.
  template <class U>
  Handle<U> As() const {
    auto locked = target_.lock();
    return Handle<U>(std::dynamic_pointer_cast<U>(locked));
  }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace engine
