#pragma once
// FillPathPrint: the path of the last fill, told apart from later paths
// without a reference to it. A stroke right after a fill shares the fill's
// drawing number when it draws the fill's path; the live capture does not
// keep every node's objects, and a path the interpreter dropped may have
// its address taken by the next one. A reference would hold the address,
// but taking the first reference to a path makes the engine trim its
// storage (two reallocations a fill). So the print holds the path's
// address and a copy of its segments, and only a path with more segments
// than the copy takes is held by a reference instead.
//
// A later path at the fill's address with the very same segments (bit for
// bit) then counts as the fill's path: a stroke of it draws exactly the
// fill's outline, as the stroke of a fill-and-stroke operator does.
#include <mupdf/fitz.h>

#include <array>
#include <cstddef>

namespace capture {

class FillPathPrint {
 public:
  FillPathPrint() = default;
  FillPathPrint(const FillPathPrint&) = delete;
  FillPathPrint& operator=(const FillPathPrint&) = delete;

  // Takes the print of `path` in place of the last one; null leaves none.
  // Allocates nothing. May raise an engine error (none is then left).
  void Take(fz_context* ctx, const fz_path* path);

  // Whether `path` is the printed path: held, the same object; else at
  // the printed address with the printed segments.
  bool Matches(fz_context* ctx, const fz_path* path);

  // Drops the held path, if any, and forgets the print.
  void Release(fz_context* ctx);

  // The most coordinates and tags a copied print takes; a longer path is
  // held by a reference.
  static constexpr std::size_t kMaxCopied = 64;

 private:
  // A path's segments, each a tag and its coordinates, all as floats.
  struct Segments {
    std::array<float, kMaxCopied> values;
    std::size_t size = 0;
  };

  static bool Copy(fz_context* ctx, const fz_path* path, Segments& out);

  const fz_path* address_ = nullptr;
  fz_path* held_ = nullptr;
  Segments printed_;
  Segments candidate_;  // the segments of a path being matched
};

}  // namespace capture
