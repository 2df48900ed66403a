#pragma once
// InlineList: a list of plain values that keeps its first N in the object
// itself and moves to a block of its own only when it grows past them. A
// page holds hundreds of words whose character boxes are mostly a handful;
// kept inline, a word and its boxes are one allocation and sit side by side
// in memory.
// The values of a longer list take a block of the page model's small blocks
// (model_allocator.h): a page makes and deletes the lists of its long words
// by the thousand, and a block of up to 512 bytes is reused from a
// per-thread list rather than taken from and given back to the heap.
//
// Only what the page model uses of a vector is offered. The values must be
// trivially copyable (they are moved with memcpy). The count and room are
// 32-bit and lie with the pointer ahead of the inline values: the list's
// header is one 16-byte piece, read first, and a word carries 8 bytes less.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "model/model_allocator.h"

template <typename T, std::size_t N>
class InlineList {
  static_assert(std::is_trivially_copyable_v<T>, "InlineList holds plain values");
  static_assert(N > 0, "InlineList keeps at least one value inline");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "InlineList's blocks are aligned as the heap's");

 public:
  InlineList() = default;
  InlineList(const InlineList& other) { Append(other.data_, other.size_); }
  InlineList(InlineList&& other) noexcept { TakeFrom(other); }
  InlineList& operator=(const InlineList& other) {
    if (this != &other) {
      size_ = 0;
      Append(other.data_, other.size_);
    }
    return *this;
  }
  InlineList& operator=(InlineList&& other) noexcept {
    if (this != &other) {
      Release();
      TakeFrom(other);
    }
    return *this;
  }
  ~InlineList() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  // Whether the values live in the object itself.
  bool IsInline() const { return data_ == Inline(); }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void clear() { size_ = 0; }
  // Replaces the values with copies of `count` values from `values`.
  void assign(const T* values, std::size_t count) {
    size_ = 0;
    Append(values, count);
  }
  void pop_back() { --size_; }
  void push_back(const T& value) {
    if (size_ == capacity_) Grow(std::size_t{capacity_} * 2);
    data_[size_++] = value;
  }
  void reserve(std::size_t count) {
    if (count > capacity_) Grow(count);
  }
  // Makes the list `count` values long for the caller to write the values
  // past the old last (they are left as they are): a list filled in place
  // rather than copied from a buffer.
  void ResizeForOverwrite(std::size_t count) {
    reserve(count);
    size_ = static_cast<std::uint32_t>(count);
  }

 private:
  T* Inline() { return std::launder(reinterpret_cast<T*>(inline_)); }
  const T* Inline() const { return std::launder(reinterpret_cast<const T*>(inline_)); }

  void Append(const T* values, std::size_t count) {
    reserve(size_ + count);
    if (count > 0) std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ = static_cast<std::uint32_t>(size_ + count);
  }

  void Grow(std::size_t count) {
    if (count > kMaxCount) throw std::length_error("InlineList: too many values");
    T* larger = static_cast<T*>(SmallModelBlocks::Take(count * sizeof(T)));
    if (size_ > 0) std::memcpy(larger, data_, size_ * sizeof(T));
    Release();
    data_ = larger;
    capacity_ = static_cast<std::uint32_t>(count);
  }

  void Release() {
    if (!IsInline()) SmallModelBlocks::Give(data_, std::size_t{capacity_} * sizeof(T));
    data_ = Inline();
    capacity_ = N;
  }

  // Takes the other's values, and its heap block when it has one; the other
  // is left empty and inline.
  void TakeFrom(InlineList& other) {
    if (other.IsInline()) {
      data_ = Inline();
      capacity_ = N;
      size_ = 0;
      Append(other.data_, other.size_);
    } else {
      data_ = other.data_;
      capacity_ = other.capacity_;
      size_ = other.size_;
      other.data_ = other.Inline();
      other.capacity_ = N;
    }
    other.size_ = 0;
  }

  static constexpr std::size_t kMaxCount = UINT32_MAX;
  static_assert(N <= kMaxCount, "InlineList counts in 32 bits");

  T* data_ = Inline();
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  alignas(T) unsigned char inline_[N * sizeof(T)];
};
