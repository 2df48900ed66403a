// FillPathPrint: a stroke right after a fill is told to draw the fill's
// path by the path's address and segments, or, for a long path, by the
// path itself being held.
#include <gtest/gtest.h>

#include "capture/devices/fill_path_print.h"
#include "capture/reader/engine_context.h"

namespace {

using capture::FillPathPrint;

// What the stroke after the printed fill draws.
enum class Stroked {
  kSamePath,         // the fill's path itself
  kSamePathGrown,    // the fill's path with a segment added since, as a new
                     // path at the fill's address would be
  kCopyOfPath,       // another path with the same segments
  kAfterRelease,     // the fill's path, after the print was released
};

struct Case {
  const char* name;
  int lines;  // straight segments after the path's rectangle
  Stroked stroked;
  bool matches;
};

// A rectangle, then a move and `lines` straight segments.
fz_path* NewPath(fz_context* ctx, int lines) {
  fz_path* path = fz_new_path(ctx);
  fz_rectto(ctx, path, 0, 0, 10, 10);
  if (lines > 0) fz_moveto(ctx, path, 0, 0);
  for (int i = 1; i <= lines; ++i) fz_lineto(ctx, path, static_cast<float>(i), 2.0f * i);
  return path;
}

TEST(FillPathPrint, TellsTheFillsPathFromAnyOther) {
  // 40 segments take more values than a print copies.
  const Case cases[] = {
      {"a rectangle, the same path", 0, Stroked::kSamePath, true},
      {"a short path, the same path", 3, Stroked::kSamePath, true},
      {"a short path grown since", 3, Stroked::kSamePathGrown, false},
      {"a short path's copy", 3, Stroked::kCopyOfPath, false},
      {"a short path after release", 3, Stroked::kAfterRelease, false},
      {"a long path, the same path", 40, Stroked::kSamePath, true},
      {"a long path's copy", 40, Stroked::kCopyOfPath, false},
      {"a long path after release", 40, Stroked::kAfterRelease, false},
  };
  fz_context* ctx = NewEngineContext();
  ASSERT_NE(ctx, nullptr);
  int checked = 0;
  for (const Case& c : cases) {
    FillPathPrint print;
    fz_path* fill = nullptr;
    fz_path* copy = nullptr;
    fz_var(fill);
    fz_var(copy);
    fz_try(ctx) {
      fill = NewPath(ctx, c.lines);
      print.Take(ctx, fill);
      const fz_path* stroke = fill;
      switch (c.stroked) {
        case Stroked::kSamePath: break;
        case Stroked::kSamePathGrown: fz_lineto(ctx, fill, 99, 99); break;
        case Stroked::kCopyOfPath:
          copy = NewPath(ctx, c.lines);
          stroke = copy;
          break;
        case Stroked::kAfterRelease: print.Release(ctx); break;
      }
      EXPECT_EQ(print.Matches(ctx, stroke), c.matches) << c.name;
      EXPECT_FALSE(print.Matches(ctx, nullptr)) << c.name;
      ++checked;
    }
    fz_always(ctx) {
      print.Release(ctx);
      fz_drop_path(ctx, copy);
      fz_drop_path(ctx, fill);
    }
    fz_catch(ctx) { ADD_FAILURE() << c.name << ": " << fz_caught_message(ctx); }
  }
  EXPECT_EQ(checked, static_cast<int>(std::size(cases)));
  fz_drop_context(ctx);
}

}  // namespace
