#pragma once
// CompactList: a contiguous list in 16 bytes (a pointer, a 32-bit count and
// a 32-bit room) where a std::vector takes 24. The page model's lines hold
// three such lists (their children, their words and a block's column
// gaps); with the 8 bytes each saves, all that a step of a walk through the
// model reads of a line (kind, box, first order, children, words) and all
// that its deletion reads lie in one cache line.
// The values live in a block of the page model's small blocks
// (model_allocator.h), as a ModelAllocator vector's do.
//
// It offers what the page model's users take of a vector, with the same
// meaning: iterators are plain pointers (std algorithms work unchanged),
// growth doubles the room, values are moved and destroyed one by one (so a
// list of unique_ptr deletes its objects front to back, as a vector does),
// and a failed allocation or a throwing constructor leaves the values as
// they were. The values must move without throwing, as pointers and plain
// records do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "model/model_allocator.h"

template <typename T>
class CompactList {
  static_assert(std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>,
                "CompactList moves its values without a way back");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "CompactList's blocks are aligned as the heap's");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  CompactList() noexcept = default;
  CompactList(std::initializer_list<T> values)
    requires std::is_copy_constructible_v<T>
  {
    insert(end(), values.begin(), values.end());
  }
  template <std::input_iterator Iterator>
  CompactList(Iterator first, Iterator last) {
    insert(end(), first, last);
  }
  CompactList(const CompactList& other)
    requires std::is_copy_constructible_v<T>
  {
    insert(end(), other.begin(), other.end());
  }
  CompactList(CompactList&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  CompactList& operator=(const CompactList& other)
    requires std::is_copy_constructible_v<T>
  {
    if (this != &other) {
      CompactList copy(other);
      swap(copy);
    }
    return *this;
  }
  CompactList& operator=(CompactList&& other) noexcept {
    if (this != &other) {
      CompactList taken(std::move(other));
      swap(taken);
    }
    return *this;
  }
  ~CompactList() {
    std::destroy(begin(), end());
    Release(data_, capacity_);
  }

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_type capacity() const noexcept { return capacity_; }
  static constexpr size_type max_size() noexcept { return UINT32_MAX; }

  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  T& operator[](size_type i) { return data_[i]; }
  const T& operator[](size_type i) const { return data_[i]; }
  T& at(size_type i) {
    CheckIndex(i);
    return data_[i];
  }
  const T& at(size_type i) const {
    CheckIndex(i);
    return data_[i];
  }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  iterator begin() noexcept { return data_; }
  iterator end() noexcept { return data_ + size_; }
  const_iterator begin() const noexcept { return data_; }
  const_iterator end() const noexcept { return data_ + size_; }
  const_iterator cbegin() const noexcept { return data_; }
  const_iterator cend() const noexcept { return data_ + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  void reserve(size_type count) {
    if (count > capacity_) MoveTo(count);
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void swap(CompactList& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  friend void swap(CompactList& a, CompactList& b) noexcept { a.swap(b); }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) return GrowAndEmplaceBack(std::forward<Args>(args)...);
    T* slot = std::construct_at(data_ + size_, std::forward<Args>(args)...);
    ++size_;
    return *slot;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  void pop_back() noexcept {
    --size_;
    std::destroy_at(data_ + size_);
  }

  // One value made at `position`, which may name an end; the value is made
  // before any value moves, so it may be made from a value of the list.
  template <typename... Args>
  iterator emplace(const_iterator position, Args&&... args) {
    const size_type index = IndexOf(position);
    if (index == size_) {
      emplace_back(std::forward<Args>(args)...);
    } else {
      T value(std::forward<Args>(args)...);
      emplace_back(std::move(value));
      std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
    }
    return data_ + index;
  }
  iterator insert(const_iterator position, const T& value) { return emplace(position, value); }
  iterator insert(const_iterator position, T&& value) { return emplace(position, std::move(value)); }
  // Copies (or, through move iterators, moves) the values of a range that
  // is not in this list to `position`. Should a value's constructor throw,
  // the values already added are removed again.
  template <std::input_iterator Iterator>
  iterator insert(const_iterator position, Iterator first, Iterator last) {
    const size_type index = IndexOf(position);
    const size_type oldSize = size_;
    if constexpr (std::forward_iterator<Iterator>) {
      ReserveFor(static_cast<size_type>(std::distance(first, last)));
    }
    try {
      for (; first != last; ++first) emplace_back(*first);
    } catch (...) {
      std::destroy(data_ + oldSize, data_ + size_);
      size_ = static_cast<std::uint32_t>(oldSize);
      throw;
    }
    std::rotate(data_ + index, data_ + oldSize, data_ + size_);
    return data_ + index;
  }
  iterator insert(const_iterator position, std::initializer_list<T> values)
    requires std::is_copy_constructible_v<T>
  {
    return insert(position, values.begin(), values.end());
  }

  // Replaces the values by those of a range that is not in this list (the
  // block is kept when it has room).
  template <std::input_iterator Iterator>
  void assign(Iterator first, Iterator last) {
    clear();
    insert(end(), first, last);
  }

  iterator erase(const_iterator position) { return erase(position, position + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* const from = data_ + IndexOf(first);
    T* const to = data_ + IndexOf(last);
    if (from != to) {
      T* const newEnd = std::move(to, end(), from);
      std::destroy(newEnd, end());
      size_ = static_cast<std::uint32_t>(newEnd - data_);
    }
    return from;
  }

  void resize(size_type count)
    requires std::is_default_constructible_v<T>
  {
    if (count <= size_) {
      erase(begin() + count, end());
      return;
    }
    ReserveFor(count - size_);
    std::uninitialized_value_construct(end(), data_ + count);
    size_ = static_cast<std::uint32_t>(count);
  }
  void resize(size_type count, const T& value)
    requires std::is_copy_constructible_v<T>
  {
    if (count <= size_) {
      erase(begin() + count, end());
      return;
    }
    ReserveFor(count - size_);
    std::uninitialized_fill(end(), data_ + count, value);
    size_ = static_cast<std::uint32_t>(count);
  }

  // Removes the values the predicate holds true of, keeping the others'
  // order; how many were removed. Found by argument lookup, as
  // std::erase_if is for a vector.
  template <typename Predicate>
  friend size_type erase_if(CompactList& list, Predicate predicate) {
    const size_type before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), predicate), list.end());
    return before - list.size();
  }

  friend bool operator==(const CompactList& a, const CompactList& b)
    requires std::equality_comparable<T>
  {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  size_type IndexOf(const_iterator position) const noexcept {
    return static_cast<size_type>(position - data_);
  }
  void CheckIndex(size_type i) const {
    if (i >= size_) throw std::out_of_range("CompactList: index past the end");
  }
  static size_type CheckedCount(size_type count) {
    if (count > max_size()) throw std::length_error("CompactList: too many values");
    return count;
  }
  // Room for `added` values more: at least double the values, as a vector
  // grows, so that adding one by one stays linear.
  void ReserveFor(size_type added) {
    if (size_type{size_} + added > capacity_) MoveTo(CheckedCount(size_ + std::max<size_type>(size_, added)));
  }
  size_type GrownCapacity() const { return CheckedCount(size_type{size_} + std::max<size_type>(size_, 1)); }

  static T* Allocate(size_type count) {
    return static_cast<T*>(SmallModelBlocks::Take(count * sizeof(T)));
  }
  static void Release(T* block, size_type count) noexcept {
    if (block != nullptr) SmallModelBlocks::Give(block, count * sizeof(T));
  }

  // Moves the values to a new block of `count` values' room (no fewer than
  // the values); nothing changes when the block cannot be had.
  void MoveTo(size_type count) {
    T* const larger = Allocate(CheckedCount(count));
    std::uninitialized_move(begin(), end(), larger);
    std::destroy(begin(), end());
    Release(data_, capacity_);
    data_ = larger;
    capacity_ = static_cast<std::uint32_t>(count);
  }

  // The new value is made in the new block first, so that it may be made
  // from a value of the old one; if it throws, the block is given back.
  template <typename... Args>
  [[gnu::noinline]] T& GrowAndEmplaceBack(Args&&... args) {
    const size_type count = GrownCapacity();
    T* const larger = Allocate(count);
    T* slot;
    try {
      slot = std::construct_at(larger + size_, std::forward<Args>(args)...);
    } catch (...) {
      Release(larger, count);
      throw;
    }
    std::uninitialized_move(begin(), end(), larger);
    std::destroy(begin(), end());
    Release(data_, capacity_);
    data_ = larger;
    capacity_ = static_cast<std::uint32_t>(count);
    ++size_;
    return *slot;
  }

  T* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};
