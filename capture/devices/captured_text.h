#pragma once
// What the text capture device collects from one page: the text sheet of
// styles and the captured text page of blocks, lines, spans and characters.
// Boxes and matrices are in the space of the replay (page points, origin at
// the top-left corner, y downward, for the text replay of an extraction).
#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "capture/devices/run_store.h"
#include "model/inline_list.h"

namespace capture {

// What the word builder reads of a span's font.
struct TextFontInfo {
  std::string fontName;     // the engine's name of the font
  std::string pdfFontName;  // the font's BaseFont; the engine's name when it has none
  bool bold = false;        // the engine's bold flag
  bool italic = false;      // the engine's italic flag
  bool monospaced = false;  // the engine's fixed-pitch flag
  // The engine's serif flag: from the font program's family class for a
  // TrueType or OpenType font, from the descriptor for a substituted font,
  // and set when neither tells.
  bool serif = true;
  // The Flags of the font's descriptor; 0 when it has none.
  int descriptorFlags = 0;
  // Some code of the font got its Unicode value from a guessed glyph name.
  bool unicodeGuessed = false;
};

struct TextStyle {
  int id = 0;
  fz_font* font = nullptr;  // kept by the sheet
  TextFontInfo fontInfo;
  // Expansion of the text matrix (translation removed) followed by the
  // device matrix.
  float size = 1;
  int writingMode = 0;  // 0 horizontal, 1 vertical
  int script = 0;
  // Fill colour over white, fractions 0 to 1; (-2, 0, 0) for a style made
  // by stroked, clipping or invisible text.
  double red = 0;
  double green = 0;
  double blue = 0;
  // The device matrix combined with the text matrix (device matrix first)
  // of the last filled text object that used the style. A style first made
  // by stroked, clipping or invisible text takes the same product from that
  // text, so the matrix is never read unset.
  fz_matrix matrix = fz_identity;
};

// The sheet of styles of one page extraction. Owns its styles and holds a
// reference to each style's font.
class TextSheet {
 public:
  explicit TextSheet(fz_context* ctx) : ctx_(ctx) {}
  TextSheet(const TextSheet&) = delete;
  TextSheet& operator=(const TextSheet&) = delete;
  ~TextSheet();

  // The newest style with the same font record, exactly the same size, the
  // same writing mode and script 0 whose colour channels each differ from
  // the given ones by less than 0.001 (any colour when red is below -1);
  // null when there is none.
  TextStyle* FindStyle(fz_font* font, float size, int writingMode, double red, double green,
                       double blue);
  // A new style with the next id, the given colour and font information,
  // and no new-span request. Throws std::bad_alloc.
  TextStyle& AddStyle(fz_font* font, float size, int writingMode, double red, double green,
                      double blue, const TextFontInfo& fontInfo);

  // The styles in the order made (the lookup walks them newest first).
  const std::vector<std::unique_ptr<TextStyle>>& styles() const { return styles_; }

 private:
  // Styles are looked up among those of the same font, size and writing
  // mode, so that a page of many sizes (text scaled word by word) does not
  // compare every text with every style.
  struct StyleKey {
    fz_font* font;
    uint32_t sizeBits;
    int writingMode;
    bool operator==(const StyleKey&) const = default;
  };
  struct StyleKeyHash {
    size_t operator()(const StyleKey& key) const;
  };
  static StyleKey KeyOf(fz_font* font, float size, int writingMode);

  // The questions the last few lookups that found a style were asked, and
  // their answers: a page's spans mostly take a style of the few spans
  // before them. A question asked again has the same answer until a style
  // is added (which may be a newer match).
  struct FoundStyle {
    fz_font* font = nullptr;
    float size = 0;
    int writingMode = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
    TextStyle* style = nullptr;
  };
  static constexpr std::size_t kRecentlyFound = 4;

  fz_context* ctx_;
  FoundStyle recentlyFound_[kRecentlyFound];
  std::size_t nextFound_ = 0;  // the entry the next found style takes
  std::vector<std::unique_ptr<TextStyle>> styles_;
  // The styles of each key in the order made.
  std::unordered_map<StyleKey, std::vector<TextStyle*>, StyleKeyHash> byKey_;
};

struct CapturedChar {
  fz_rect box = fz_empty_rect;
  int unicode = 0x20;
  // Index of the text item that carried the character, counted over all
  // items of its text node (the key of the glyph clip notes).
  int glyphItemIndex = 0;
};

// The characters of a captured text page, each span's characters side by
// side (run_store.h); moves with its page.
using CharacterStore = RunStore<CapturedChar, 1024>;

// What the spans of one text object share: kept once per page for all of
// them, so that a span carries one pointer instead of these 48 bytes (a
// dense page holds thousands of spans, written while the engine
// interprets the page and read again when the words are built).
struct SpanSource {
  const TextStyle* style = nullptr;  // owned by the sheet
  // The device matrix combined with the matrix of the text object the span
  // came from (device matrix first).
  fz_matrix matrix = {1, 0, 0, 1, 0, 0};
  // The unit vector along which the span's text advances (its text matrix,
  // then the device matrix); zero for a degenerate matrix.
  fz_point direction = {1, 0};
  // 1 for text replayed through ignore_text (invisible text).
  int ignoreFlag = 0;
};

// The source of a span made without one: no style, the identity matrix.
inline constexpr SpanSource kNoSpanSource{};

// The sources of a captured text page's spans; moves with its page.
using SpanSourceStore = RunStore<SpanSource, 64>;

// Fields in an order that leaves no padding: 48 bytes a span.
class CapturedSpan {
 public:
  fz_rect box = fz_empty_rect;  // union of its characters' boxes
  // Kept by the source store of the page (or by whoever made the span).
  const SpanSource* source = &kNoSpanSource;

  // Its characters, kept by the character store of the page (or of whoever
  // made the span).
  std::span<const CapturedChar> chars() const { return {firstChar_, charCount_}; }
  void SetChars(std::span<const CapturedChar> chars) {
    firstChar_ = chars.data();
    charCount_ = static_cast<uint32_t>(chars.size());
  }

  const TextStyle* style() const { return source->style; }
  const fz_matrix& matrix() const { return source->matrix; }
  fz_point direction() const { return source->direction; }
  int ignoreFlag() const { return source->ignoreFlag; }

 private:
  // The characters as a pointer and a 32-bit count, beside the 32-bit
  // fields below.
  const CapturedChar* firstChar_ = nullptr;
  uint32_t charCount_ = 0;

 public:
  // -1 when every character is U+0020, else numbered from 0 in flush order.
  int spanId = -1;
  // The replay index of the text node its last character came from; -1
  // when every character is U+0020.
  int replayIndex = -1;
  // The span's text object began where the text before it left the pen,
  // with no blank between them, on its baseline, in its size and under a
  // clip that keeps them together: on the page its first glyph follows the
  // previous span's last without a gap (a word drawn in pieces, a letter of
  // another colour or font, an ordinal suffix after its number), and the
  // two show one word (see word_pieces.h).
  bool continuesWord = false;
  // The span's text object began at that pen but raised, lowered or in
  // another size (an exponent, a footnote mark): a word of its own that is
  // read with the word before it.
  bool marksWord = false;
};
static_assert(sizeof(CapturedSpan) <= 48, "a captured span fits in 48 bytes");

// The spans of a captured text page, each line's spans side by side
// (run_store.h); moves with its page.
using SpanStore = RunStore<CapturedSpan, 256>;

struct CapturedTextLine {
  fz_rect box = fz_empty_rect;
  // Kept by the span store of the page (or of whoever made the line).
  std::span<const CapturedSpan> spans;
};

// Most blocks of a page hold a line or two (a table's cells are blocks of
// their own): those are kept in the block itself.
struct CapturedTextBlock {
  fz_rect box = fz_empty_rect;
  InlineList<CapturedTextLine, 2> lines;
};

struct CapturedTextPage {
  fz_rect mediaBox = fz_empty_rect;
  std::vector<CapturedTextBlock> blocks;
  // The characters the page's spans show.
  CharacterStore characters;
  // The spans of the page's lines.
  SpanStore lineSpans;
  // What the page's spans share with the others of their text object.
  SpanSourceStore spanSources;
  // The id the next flushed span with a visible character receives.
  int NextSpanId = 0;
  // Whether a span of the page may run straight up or down it
  // (RunsUpOrDown). The text capture device clears it when it starts and
  // sets it when a text object it captures runs so; a page made otherwise
  // keeps it set, so that its spans are read for the answer.
  bool mayRunUpOrDown = true;
};

}  // namespace capture
