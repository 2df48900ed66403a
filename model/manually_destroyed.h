#pragma once
// ManuallyDestroyed: a member whose value its owner destroys itself, and
// only when the owner knows there is something to free. A page model
// object whose members rarely hold anything on the heap keeps a flag in
// the cache line it reads anyway and skips their destructors when the flag
// is clear, so that deleting it never reads the lines those members lie
// in. The value is made with the wrapper (default-initialised, as a member
// would be: its class's member initialisers run and nothing else is
// zeroed), copied and assigned as the value is; the wrapper's own
// destruction leaves it alone. An owner that skips Destroy must know the
// value holds nothing to free.
#include <memory>
#include <new>

template <typename T>
class ManuallyDestroyed {
 public:
  ManuallyDestroyed() { ::new (static_cast<void*>(std::addressof(value_))) T; }
  ManuallyDestroyed(const ManuallyDestroyed& other) {
    ::new (static_cast<void*>(std::addressof(value_))) T(other.value_);
  }
  ManuallyDestroyed& operator=(const ManuallyDestroyed& other) {
    value_ = other.value_;
    return *this;
  }
  // Leaves the value as it is: the owner calls Destroy when it holds
  // something.
  ~ManuallyDestroyed() {}

  void Destroy() { std::destroy_at(std::addressof(value_)); }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return std::addressof(value_); }
  const T* operator->() const { return std::addressof(value_); }

 private:
  // A union member is neither made nor destroyed unless asked.
  union {
    T value_;
  };
};
