#pragma once
// CompactList: a contiguous list in 16 bytes (a pointer, a 32-bit count and
// a 32-bit room) where a std::vector takes 24. The page model's lines hold
// three such lists (their children, their words and a block's column
// gaps); with the 8 bytes each saves, all that a step of a walk through the
// model reads of a line (kind, box, first order, children, words) and all
// that its deletion reads lie in one cache line.
// The values live in a block of the page model's small blocks
// (model_allocator.h), as a ModelAllocator vector's do, except one
// pointer-sized value (a pointer, an owning pointer) held alone: it lies
// in place of the block's address, in the list itself. Most of a page's
// paragraphs and blocks hold one child: kept in place, it takes no block
// of its own, and a walk from parent to child reads one cache line less.
//
// It offers what the page model's users take of a vector, with the same
// meaning: iterators are plain pointers (std algorithms work unchanged),
// growth doubles the room, values are moved and destroyed one by one (so a
// list of unique_ptr deletes its objects front to back, as a vector does),
// and a failed allocation or a throwing constructor leaves the values as
// they were. The values must move without throwing, as pointers and plain
// records do. Unlike a vector's, a value held in place moves when the list
// itself is moved or swapped: a pointer to a value of a list of one lasts
// only as long as the list stays where it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "model/model_allocator.h"

namespace compact_list_detail {

template <typename T>
inline constexpr bool kIsOwningPointer = false;
template <typename T>
inline constexpr bool kIsOwningPointer<std::unique_ptr<T>> = true;

// Values that a list of one keeps in place of its block's address: those of
// a pointer's size whose bytes may be moved as they are, and that are then
// no longer to be destroyed where they were (pointers, plain values, and
// owning pointers that delete with the default deleter).
template <typename T>
inline constexpr bool kHeldInPlace =
    sizeof(T) == sizeof(void*) && alignof(T) <= alignof(void*) &&
    (std::is_trivially_copyable_v<T> || kIsOwningPointer<T>);

}  // namespace compact_list_detail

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
  // Takes the values, their block or the one held in place, as they are.
  CompactList(CompactList&& other) noexcept
      : place_(other.place_),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {
    other.place_ = Place{};
  }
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
    ReleaseBlock();
  }

  // How many values a list holds in place of a block: one for values of a
  // pointer's size, none for others.
  static constexpr size_type kRoomInPlace = compact_list_detail::kHeldInPlace<T> ? 1 : 0;

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_type capacity() const noexcept { return HasBlock() ? capacity_ : kRoomInPlace; }
  static constexpr size_type max_size() noexcept { return UINT32_MAX; }

  T* data() noexcept { return Values(); }
  const T* data() const noexcept { return Values(); }
  T& operator[](size_type i) { return data()[i]; }
  const T& operator[](size_type i) const { return data()[i]; }
  T& at(size_type i) {
    CheckIndex(i);
    return data()[i];
  }
  const T& at(size_type i) const {
    CheckIndex(i);
    return data()[i];
  }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size_; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size_; }
  const_iterator cbegin() const noexcept { return data(); }
  const_iterator cend() const noexcept { return data() + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  void reserve(size_type count) {
    if (count > capacity()) MoveTo(count);
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void swap(CompactList& other) noexcept {
    std::swap(place_, other.place_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  friend void swap(CompactList& a, CompactList& b) noexcept { a.swap(b); }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity()) return GrowAndEmplaceBack(std::forward<Args>(args)...);
    T* slot = std::construct_at(data() + size_, std::forward<Args>(args)...);
    ++size_;
    return *slot;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  void pop_back() noexcept {
    --size_;
    std::destroy_at(data() + size_);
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
      std::rotate(data() + index, data() + size_ - 1, data() + size_);
    }
    return data() + index;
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
      std::destroy(data() + oldSize, data() + size_);
      size_ = static_cast<std::uint32_t>(oldSize);
      throw;
    }
    std::rotate(data() + index, data() + oldSize, data() + size_);
    return data() + index;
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
    T* const from = data() + IndexOf(first);
    T* const to = data() + IndexOf(last);
    if (from != to) {
      T* const newEnd = std::move(to, end(), from);
      std::destroy(newEnd, end());
      size_ = static_cast<std::uint32_t>(newEnd - data());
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
    std::uninitialized_value_construct(end(), data() + count);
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
    std::uninitialized_fill(end(), data() + count, value);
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
  // Where the values lie: the list itself or its block. A list of values
  // held in place has a block only once it outgrew its place; a list of
  // others holds a null address until it has one.
  bool HasBlock() const noexcept { return kRoomInPlace == 0 || capacity_ != 0; }
  T* Values() const noexcept {
    if (!HasBlock()) return reinterpret_cast<T*>(const_cast<std::byte*>(place_.bytes));
    T* block;
    std::memcpy(&block, place_.bytes, sizeof(block));
    return block;
  }
  void SetBlock(T* block, size_type count) noexcept {
    std::memcpy(place_.bytes, &block, sizeof(block));
    capacity_ = static_cast<std::uint32_t>(count);
  }
  void ReleaseBlock() noexcept {
    if (HasBlock()) Release(Values(), capacity_);
  }

  size_type IndexOf(const_iterator position) const noexcept {
    return static_cast<size_type>(position - data());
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
    if (size_type{size_} + added > capacity()) MoveTo(CheckedCount(size_ + std::max<size_type>(size_, added)));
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
    ReleaseBlock();
    SetBlock(larger, count);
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
    ReleaseBlock();
    SetBlock(larger, count);
    ++size_;
    return *slot;
  }

  // The block's address, or the value held in place; all zero bytes (a
  // null address) in an empty list.
  struct Place {
    alignas(void*) std::byte bytes[sizeof(void*)] = {};
  };
  Place place_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};
