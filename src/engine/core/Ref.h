#pragma once

#include <memory>

namespace rg {

// A weak reference to an object or component. Once the target is destroyed it
// reads as none; it never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* target) {        // NOLINT
    if (target) {
      life_ = target->weak_from_this();
      target_ = target;
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const {
    if (!target_ || life_.expired() || target_->IsDestroyed()) return nullptr;
    return target_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void Reset() { *this = Ref(); }

 private:
  std::weak_ptr<const void> life_;
  T* target_ = nullptr;
};

}  // namespace rg
