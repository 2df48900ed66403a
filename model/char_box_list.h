#pragma once
// CharBox and CharBoxList: the boxes of a word's characters. A page holds
// hundreds of words and thousands of boxes, written as the page is
// captured and seldom read after, so what counts is how many bytes they
// take: the characters of a word nearly always share their top and height
// (one span, one font, one line), and a list whose boxes all do keeps those
// once and each character's x and width, 8 bytes a character rather than
// 16, so that the boxes of a word of up to seven characters fit one 64-byte
// block. A list with a box of another top or height keeps whole boxes.
// Either way a box reads back bit for bit as it was written.
//
// The list is 16 bytes (a pointer, a 32-bit count and a 32-bit room); its
// block comes from the page model's small blocks (model_allocator.h), like
// a CompactList's.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "model/model_allocator.h"

// The box of one character.
struct CharBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

class CharBoxList {
 public:
  CharBoxList() = default;
  CharBoxList(const CharBoxList& other) { CopyFrom(other); }
  CharBoxList& operator=(const CharBoxList& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~CharBoxList() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  CharBox operator[](std::size_t i) const {
    if (shared_) return CharBox{data_[2 + 2 * i], data_[0], data_[3 + 2 * i], data_[1]};
    return CharBox{data_[4 * i], data_[4 * i + 1], data_[4 * i + 2], data_[4 * i + 3]};
  }
  CharBox front() const { return (*this)[0]; }
  CharBox back() const { return (*this)[size_ - 1]; }
  // Whether the list holds a block (which its destruction gives back).
  bool HoldsBlock() const { return data_ != nullptr; }

  // Replaces the boxes by copies of `count` boxes from `boxes` (not of this
  // list). The block is kept when it has room.
  void assign(const CharBox* boxes, std::size_t count) {
    const bool shared = std::all_of(boxes, boxes + count, [&](const CharBox& box) {
      return SameRow(box, boxes[0]);
    });
    size_ = 0;
    Reshape(shared, FloatsFor(shared, count));
    if (count > 0) {
      if (shared) {
        // The top and height once (every box has the same bits), then an x
        // and width a box.
        WriteRow(boxes[0]);
        for (std::size_t i = 0; i < count; ++i) WriteAcross(i, boxes[i]);
      } else {
        std::memcpy(data_, boxes, count * sizeof(CharBox));
      }
    }
    size_ = static_cast<std::uint32_t>(count);
  }
  void push_back(const CharBox& box) {
    const bool shared = size_ == 0 || (shared_ && SameRow(box, front()));
    const std::size_t needed = FloatsFor(shared, std::size_t{size_} + 1);
    // Growth doubles the room, so that adding one by one stays linear.
    if (shared != shared_ || needed > room_) {
      Reshape(shared, needed > room_ ? std::max(needed, 2 * std::size_t{room_}) : std::size_t{room_});
    }
    Write(size_, box);
    ++size_;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }

 private:
  static bool SameRow(const CharBox& a, const CharBox& b) {
    return std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.height) == std::bit_cast<std::uint32_t>(b.height);
  }
  // Floats a list of `count` boxes takes: the shared top and height and an
  // x and width a box, or four a box.
  static std::size_t FloatsFor(bool shared, std::size_t count) {
    if (count == 0) return 0;
    return shared ? 2 + 2 * count : 4 * count;
  }

  // The shared form: the top and height, first; a box's x and width.
  void WriteRow(const CharBox& box) {
    data_[0] = box.y;
    data_[1] = box.height;
  }
  void WriteAcross(std::size_t i, const CharBox& box) {
    data_[2 + 2 * i] = box.x;
    data_[3 + 2 * i] = box.width;
  }
  // Whole boxes are kept as a box lays out its four floats.
  void Write(std::size_t i, const CharBox& box) {
    if (shared_) {
      WriteRow(box);
      WriteAcross(i, box);
    } else {
      std::memcpy(data_ + 4 * i, &box, sizeof box);
    }
  }

  // Puts the boxes in the form asked with room for `room` floats (no fewer
  // than they take in it), moving them to a new block unless the list is
  // empty and its block has that room.
  void Reshape(bool shared, std::size_t room) {
    if (size_ == 0 && room <= room_) {
      shared_ = shared;
      return;
    }
    if (room > kMaxRoom) throw std::length_error("CharBoxList: too many boxes");
    CharBoxList moved;
    moved.data_ = static_cast<float*>(SmallModelBlocks::Take(room * sizeof(float)));
    moved.room_ = static_cast<std::uint32_t>(room);
    moved.shared_ = shared;
    for (std::size_t i = 0; i < size_; ++i) moved.Write(i, (*this)[i]);
    moved.size_ = size_;
    Swap(moved);
  }

  void CopyFrom(const CharBoxList& other) {
    const std::size_t floats = FloatsFor(other.shared_, other.size_);
    size_ = 0;
    Reshape(other.shared_, floats);
    if (floats > 0) std::memcpy(data_, other.data_, floats * sizeof(float));
    size_ = other.size_;
  }

  void Swap(CharBoxList& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    const std::uint32_t room = room_;
    room_ = other.room_;
    other.room_ = room;
    const bool shared = shared_;
    shared_ = other.shared_;
    other.shared_ = shared;
  }

  void Release() {
    if (data_ != nullptr) SmallModelBlocks::Give(data_, std::size_t{room_} * sizeof(float));
  }

  static constexpr std::size_t kMaxRoom = (std::uint32_t{1} << 31) - 1;

  float* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t room_ : 31 = 0;  // floats
  std::uint32_t shared_ : 1 = 0;  // boxes share the top and height kept first
};

static_assert(sizeof(CharBoxList) == 16, "a word keeps its boxes' list in 16 bytes");
static_assert(sizeof(CharBox) == 4 * sizeof(float) && offsetof(CharBox, y) == sizeof(float) &&
                  offsetof(CharBox, width) == 2 * sizeof(float),
              "a list of whole boxes is the boxes' own floats in order");
