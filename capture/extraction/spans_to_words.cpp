#include "capture/extraction/spans_to_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "capture/devices/capture_state.h"
#include "capture/devices/glyph_clip_notes.h"
#include "capture/extraction/baseline_rises.h"
#include "capture/extraction/box_lanes.h"
#include "model/geometry.h"
#include "model/reading_order.h"
#include "model/table_region.h"
#include "model/text_routines.h"

using capture::CapturedChar;
using capture::CapturedSpan;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

FloatRect BoxOf(const fz_rect& r) { return RectFromCorners(r.x0, r.y0, r.x1, r.y1); }

// Every edge is finite, the four checked in one step.
bool IsFiniteRect(const fz_rect& r) { return box_lanes::AllFinite(box_lanes::Load(r)); }

// Writes the UTF-16 units of a captured character as a word's text holds
// it to `units` (room for two); returns how many. A null character is a
// blank, a value that is no character the replacement character.
std::size_t PutCodePoint(char16_t* units, int code) {
  if (code == 0) code = 0x20;
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x10000) {
    units[0] = static_cast<char16_t>(code);
    return 1;
  }
  code -= 0x10000;
  units[0] = static_cast<char16_t>(0xD800 + (code >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  return 2;
}

// A character written to a word's text as its one unit as it is, with
// nothing else to learn from it: not a null, below the soft hyphen or from
// it up to Hebrew (every character below Hebrew reads left to right; most
// text is there).
inline bool IsPlainCharacter(int code) {
  return static_cast<unsigned>(code) - 1 < 0x0590 - 1 && code != 0xAD;
}

// Writes the units of a character that is not plain (IsPlainCharacter) to
// `units` (room for two) as a span's word holds it, a soft hyphen as a
// hyphen; returns how many. Sets `rightToLeft` where it reads right to left.
[[gnu::noinline]] std::size_t PutOtherCharacter(char16_t* units, int code, bool& rightToLeft) {
  if (code == 0xAD) {
    units[0] = u'-';
    return 1;
  }
  if (code >= 0x0590 && IsRightToLeftCharacter(code)) rightToLeft = true;
  return PutCodePoint(units, code);
}

void AppendCodePoint(std::u16string& text, int code) {
  char16_t units[2];
  text.append(units, PutCodePoint(units, code));
}

// IsBlankCharacter for a code that is not visible ASCII.
[[gnu::noinline]] bool IsBlankOtherThanVisibleAscii(int code) {
  return code == 0 || code == 0x20 || (code >= 0x09 && code <= 0x0D) || code == 0x85 ||
         code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200D) || code == 0x2028 ||
         code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x2060 || code == 0x3000 ||
         code == 0xFEFF;
}

// White space and zero-width characters: a word of nothing but these shows
// nothing. Nearly every word starts with visible ASCII, which is none of
// them: that is answered where the function is used.
inline bool IsBlankCharacter(int code) {
  return !(code > 0x20 && code < 0x7F) && IsBlankOtherThanVisibleAscii(code);
}

// Within 10 degrees of 90 or of 270.
bool IsVerticalAngle(int angle) { return std::abs(angle - 90) < 10 || std::abs(angle - 270) < 10; }

// The measured size of a blank per font, so that a page measures each font
// once.
class BlankMeasures {
 public:
  explicit BlankMeasures(TextMeasureCallback measure) : measure_(measure) {}

  bool Measure(const TextAttributes& font, float& width, float& height) {
    // Neighbouring words mostly share their font, and the words of a font
    // share its family's text: the last font asked for is compared in
    // place, its family by that text first, before a key is made for the
    // table.
    if (last_ == nullptr || !IsLastFont(font)) {
      const Key key{font.fontFamily, font.size, font.bold, font.italic};
      auto found = cache_.find(key);
      if (found == cache_.end()) {
        Entry entry;
        entry.ok = measure_(u" ", font.fontFamily, font.size, font.bold, font.italic, entry.width,
                            entry.height);
        found = cache_.emplace(key, entry).first;
      }
      last_ = &found->second;
      lastFamily_ = font.fontFamily;
      lastSize_ = font.size;
      lastBold_ = font.bold;
      lastItalic_ = font.italic;
    }
    width = last_->width;
    height = last_->height;
    return last_->ok;
  }

 private:
  using Key = std::tuple<std::u16string, float, bool, bool>;
  struct Entry {
    bool ok = false;
    float width = 0;
    float height = 0;
  };

  // Whether the font is the one asked for last; sizes compare as the
  // table's keys do.
  bool IsLastFont(const TextAttributes& font) const {
    return !(lastSize_ < font.size) && !(font.size < lastSize_) && lastBold_ == font.bold &&
           lastItalic_ == font.italic && lastFamily_ == font.fontFamily;
  }

  TextMeasureCallback measure_;
  std::map<Key, Entry> cache_;
  // The entry of the font asked for last (map entries stay where they
  // are), and that font.
  const Entry* last_ = nullptr;
  FontName lastFamily_;
  float lastSize_ = 0;
  bool lastBold_ = false;
  bool lastItalic_ = false;
};

bool ContinuesLineWith(const CTextWord& word, const CTextWord& previous, BlankMeasures& blanks) {
  const float gap = word.box.x - (previous.box.x + previous.box.width);
  if (gap > previous.attributes.size) return false;
  const float h = word.box.height;
  const float hp = previous.box.height;
  if (h > 1.8f * hp || hp > 1.8f * h) return false;
  float width = 0;
  float height = 0;
  if (!blanks.Measure(previous.attributes, width, height)) return false;
  return 2 * width > gap;
}

// Builds the words of one page; one object per SpansToWords call.
class WordBuilder {
 public:
  WordBuilder(const std::vector<GraphicGroup*>& filledShapes, const WordFontSettings& fonts,
              const capture::OpaquePaints* opaque, CTextPage& page)
      : shapes_(filledShapes),
        fonts_(fonts),
        opaque_(opaque),
        page_(page),
        blanks_(fonts.measure),
        fontOverride_(fonts.fontOverride) {}

  void BuildLine(const capture::CapturedTextLine& captured) {
    StartLine(captured.spans.size());
    for (const CapturedSpan& span : captured.spans) {
      if (IsDropped(span)) {
        lastWord_ = nullptr;
        continue;
      }
      // The span's hidden glyphs are looked up once; most spans have none.
      const std::vector<int>* hidden = HiddenGlyphsOfSpan(span);
      const bool joins = span.continuesWord && lastWord_ != nullptr && lastWordEndsVisible_ &&
                         IsVisible(hidden, span.chars().front()) && JoinLastWord(span, hidden);
      if (!joins) {
        std::unique_ptr<CTextWord> word = MakeWord(span, hidden);
        // A mark drawn at the word's pen (an exponent, a footnote mark) is
        // read with that word: it takes the word's place in reading order.
        if (word && span.marksWord && lastWord_ != nullptr) word->order = lastWord_->order;
        lastWord_ = word ? Place(std::move(word), span) : nullptr;
      }
      lastWordEndsVisible_ = IsVisible(hidden, span.chars().back());
    }
    EndLine();
  }

 private:
  static std::unique_ptr<CTextLine> NewLine(int firstOrder) {
    auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    line->firstOrder = firstOrder;
    return line;
  }

  // `spans`: how many spans the captured line has.
  void StartLine(std::size_t spans) {
    current_ = NewLine(-1);
    previous_ = nullptr;
    vertical_ = nullptr;
    directionDecided_ = false;
    lastWord_ = nullptr;
    lastWordEndsVisible_ = false;
    wordSpans_.Start(spans);
    lineBoxStale_ = false;
  }

  // Drops what nobody sees. Invisible text is kept only as the text layer
  // of an image it lies on (a scanned page that carries its recognised
  // text), where the image, drawn before or after it, does not hide it.
  bool IsDropped(const CapturedSpan& span) const {
    const fz_rect& b = span.box;
    if (span.spanId < 0 || span.style() == nullptr || !IsFiniteRect(b)) return true;
    if (b.x1 < 0 || b.y1 < 0 || b.x0 > page_.box.width || b.y0 > page_.box.height) return true;
    if (std::fabs(b.x1 - b.x0) < 0.1f) return true;
    const FloatRect box = BoxOf(b);
    const bool textLayer = span.ignoreFlag() > 0;
    if (textLayer && !LiesOnImage(box, page_)) return true;
    if (IsInsideUserImageArea(box, page_)) return true;
    // Only a drawing after the span can cover it; on most pages every
    // drawing that could comes before the text.
    const int lastCover = textLayer ? lastCoveringShape_ : lastCovering_;
    return span.replayIndex < lastCover &&
           IsCoveredByLaterDrawing(box, shapes_, page_, span.replayIndex, opaque_, !textLayer);
  }

  // The replay index of the last filled shape of the page that can cover
  // text (as IsCoveredByLaterDrawing counts them), INT_MIN for none. The
  // list is in replay order.
  int LastCoveringShape() const {
    for (auto shape = shapes_.rbegin(); shape != shapes_.rend(); ++shape) {
      const GraphicGroup& group = **shape;
      if (!group.irregular && IsOpaque(group.replayIndex)) return group.replayIndex;
    }
    return std::numeric_limits<int>::min();
  }

  // The same for the filled shapes and image boxes together.
  int LastCovering() const {
    int last = lastCoveringShape_;
    const auto& images = page_.imageBoxes;
    for (auto image = images.rbegin(); image != images.rend(); ++image) {
      const ImageBox& box = **image;
      if (box.masked == 0 && IsOpaque(box.replayIndex)) return std::max(last, box.replayIndex);
    }
    return last;
  }

  bool IsOpaque(int replayIndex) const {
    return opaque_ == nullptr || opaque_->IsOpaque(replayIndex);
  }

  // `hidden`: the glyphs of the character's span that the clip hid (see
  // capture::HiddenGlyphsOf), null for none.
  static bool IsVisible(const std::vector<int>* hidden, const CapturedChar& c) {
    return !IsClipped(hidden, c) && IsFiniteRect(c.box);
  }

  // Whether the clip hid the character (`hidden` as for IsVisible).
  static bool IsClipped(const std::vector<int>* hidden, const CapturedChar& c) {
    return hidden != nullptr &&
           std::binary_search(hidden->begin(), hidden->end(), c.glyphItemIndex);
  }

  // The glyphs of the span that the clip hid (capture::HiddenGlyphsOf),
  // null for none. A text node's spans follow each other: the last node's
  // answer is kept.
  const std::vector<int>* HiddenGlyphsOfSpan(const CapturedSpan& span) {
    if (!pageHasHiddenGlyphs_) return nullptr;
    if (!hiddenKnown_ || span.replayIndex != hiddenOf_) {
      hiddenGlyphs_ = capture::HiddenGlyphsOf(span.replayIndex);
      hiddenOf_ = span.replayIndex;
      hiddenKnown_ = true;
    }
    return hiddenGlyphs_;
  }

  // Appends the characters of a span that the clip left visible (`hidden`
  // as for IsVisible), in capture order, to `chars`.
  static void AppendVisibleChars(const CapturedSpan& span, const std::vector<int>* hidden,
                                 std::vector<PlacedChar>& chars) {
    for (const CapturedChar& c : span.chars()) {
      if (IsVisible(hidden, c)) chars.push_back(PlacedChar{c.unicode, BoxOf(c.box)});
    }
  }

  // The builder's room for `count` character boxes, written before the
  // word takes a copy.
  CharBox* BoxRoom(std::size_t count) {
    if (boxRoom_.size() < count) boxRoom_.resize(count);
    return boxRoom_.data();
  }

  static bool AllBlank(const std::vector<PlacedChar>& chars) {
    return std::all_of(chars.begin(), chars.end(),
                       [](const PlacedChar& c) { return IsBlankCharacter(c.unicode); });
  }

  // Sets the word's text and boxes from its characters (in capture order),
  // put in reading order.
  void SetCharacters(CTextWord& word, const std::vector<PlacedChar>& chars) {
    const std::vector<PlacedChar>* ordered = &chars;
    if (NeedsReadingOrder(chars)) {
      ordered_.assign(chars.begin(), chars.end());
      PutInReadingOrder(ordered_);
      ordered = &ordered_;
    }
    word.text.clear();
    word.text.reserve(ordered->size());
    CharBox* const boxes = BoxRoom(ordered->size());
    for (std::size_t i = 0; i < ordered->size(); ++i) {
      const PlacedChar& c = (*ordered)[i];
      AppendCodePoint(word.text, c.unicode);
      boxes[i] = CharBox{c.box.x, c.box.y, c.box.width, c.box.height};
      word.box = i == 0 ? c.box : UnionRects(word.box, c.box);
    }
    word.SetCharacterBoxes(boxes, ordered->size());
    std::replace(word.text.begin(), word.text.end(), u'\u00AD', u'-');
  }

  // What a span shows as the text of a word (SetCharactersOfSpan).
  enum class SpanText { kShown, kBlank, kNeedsReadingOrder };

  // Sets the word's text and boxes from the characters of the span that the
  // clip left visible, in one pass over them, where capture order is their
  // reading order: kShown. Says kBlank, the word left unfinished, when the
  // visible characters show nothing, and kNeedsReadingOrder when they are
  // to be put in reading order (SetCharacters does that).
  SpanText SetCharactersOfSpan(CTextWord& word, const CapturedSpan& span,
                               const std::vector<int>* hidden) {
    // The text and boxes are written to the builder's buffers, with room
    // for every character, then copied to the word at once.
    const std::size_t count = span.chars().size();
    if (unitRoom_.size() < 2 * count) unitRoom_.resize(2 * count);
    char16_t* const units = unitRoom_.data();
    CharBox* const boxes = BoxRoom(count);
    const VisibleLetters letters = WriteVisibleLetters(span.chars(), hidden, units, boxes);
    const std::size_t boxCount = letters.boxes;
    if (letters.blank) return SpanText::kBlank;
    if (letters.rightToLeft && boxCount > 1 && boxes[0].x < boxes[boxCount - 1].x)
      return SpanText::kNeedsReadingOrder;
    word.SetCharacterBoxes(boxes, boxCount);
    word.text.assign(units, letters.units);
    word.box = box_lanes::ToRect(letters.box);
    return SpanText::kShown;
  }

  // What WriteVisibleLetters wrote and learnt.
  struct VisibleLetters {
    std::size_t units = 0;  // text units written
    std::size_t boxes = 0;  // boxes written, one per visible character
    box_lanes::Lanes box{};  // the union of the boxes
    bool blank = true;  // every visible character is blank
    bool rightToLeft = false;  // one reads right to left
  };

  // Writes the text units and boxes of the characters the clip left
  // visible (`hidden` as for IsVisible) to `units` (room for two per
  // character) and `boxes` (room for one). A function of its own, so that
  // its loop keeps its values in registers: inlined in the word builder,
  // they were kept on the stack, and each character's stores there queued
  // behind the stores to the new word's lines, which are seldom in the
  // cache.
  [[gnu::noinline]] static VisibleLetters WriteVisibleLetters(std::span<const CapturedChar> chars,
                                                              const std::vector<int>* hidden,
                                                              char16_t* units, CharBox* boxes) {
    std::size_t unitCount = 0;
    std::size_t boxCount = 0;
    box_lanes::Lanes wordBox{};
    bool blank = true;
    bool rightToLeft = false;
    for (const CapturedChar& c : chars) {
      // IsVisible, with the corners loaded once for the check and the box.
      const box_lanes::Lanes corners = box_lanes::Load(c.box);
      if (!box_lanes::AllFinite(corners) || IsClipped(hidden, c)) continue;
      const box_lanes::Lanes box = box_lanes::BoxOfCorners(corners);
      const int code = c.unicode;
      blank = blank && IsBlankCharacter(code);
      if (IsPlainCharacter(code)) [[likely]] {
        units[unitCount++] = static_cast<char16_t>(code);
      } else {
        unitCount += PutOtherCharacter(units + unitCount, code, rightToLeft);
      }
      static_assert(sizeof(CharBox) == sizeof box);  // x, y, width, height
      box_lanes::Store(box, &boxes[boxCount]);
      wordBox = boxCount++ == 0 ? box : box_lanes::Union(wordBox, box);
    }
    return VisibleLetters{unitCount, boxCount, wordBox, blank, rightToLeft};
  }

  // A span whose visible characters went into a word of the captured line:
  // the span that made the word, or one joined to it that added characters.
  struct WordSpan {
    const CTextWord* word = nullptr;
    const CapturedSpan* span = nullptr;
  };

  // The word spans of a captured line, in capture order. Each span adds at
  // most one (it makes a word or joins one), so room for them all is made
  // when the line starts and an entry is added with a plain store: the
  // entries are written just after a new word's cold lines, and a vector's
  // growth check and call there waited behind those writes.
  class WordSpanList {
   public:
    void Start(std::size_t spans) {
      if (room_.size() < spans) room_.resize(spans);
      count_ = 0;
    }
    void Add(const CTextWord* word, const CapturedSpan& span) {
      room_[count_++] = WordSpan{word, &span};
    }
    void RemoveLast() { --count_; }
    std::span<const WordSpan> entries() const { return {room_.data(), count_}; }

   private:
    std::vector<WordSpan> room_;
    std::size_t count_ = 0;
  };

  // The direction of the span's text. The spans of a page mostly share the
  // turn of their matrix: the last one worked out is kept.
  int SpanAngle(const CapturedSpan& span) {
    const fz_matrix& m = span.matrix();
    // The same four values, bit for bit, give the same angle.
    static_assert(offsetof(fz_matrix, d) == 3 * sizeof(float));
    if (!(angleKnown_ && std::memcmp(&m.a, &angleOf_.a, 4 * sizeof(float)) == 0)) {
      angleOf_ = m;
      spanAngle_ = TextAngleDegrees(m.a, -m.b, -m.c, m.d);
      angleKnown_ = true;
    }
    return spanAngle_;
  }

  bool SpanIsVertical(const CapturedSpan& span) { return IsVerticalAngle(SpanAngle(span)); }

  // RoundFontSize of a word's size. Neighbouring words mostly share it: the
  // last answer is kept, for the same value bit for bit.
  float RoundedFontSize(float size) {
    if (std::bit_cast<uint32_t>(size) != std::bit_cast<uint32_t>(roundedFrom_)) {
      roundedFrom_ = size;
      rounded_ = RoundFontSize(size);
    }
    return rounded_;
  }

  // A span whose text object starts where the last word ended adds its
  // visible characters to that word, which keeps its font, size and colour;
  // false (nothing joined) when the two run in different directions.
  bool JoinLastWord(const CapturedSpan& span, const std::vector<int>* hidden) {
    if (SpanIsVertical(span) != lastWordVertical_) return false;
    visible_.clear();
    AppendVisibleChars(span, hidden, visible_);
    if (AllBlank(visible_)) return true;
    // The word's characters so far, gathered again from its spans (joins
    // are few), then the span's.
    joined_.clear();
    for (const WordSpan& piece : wordSpans_.entries()) {
      if (piece.word == lastWord_)
        AppendVisibleChars(*piece.span, HiddenGlyphsOfSpan(*piece.span), joined_);
    }
    joined_.insert(joined_.end(), visible_.begin(), visible_.end());
    wordSpans_.Add(lastWord_, span);
    SetCharacters(*lastWord_, joined_);
    lineBoxStale_ = true;  // the word's box has changed
    return true;
  }

  // The word of a span with its characters in reading order, size, colour
  // and font; null when the clip hid every character or what is left shows
  // nothing (an ideographic space in an empty table cell).
  std::unique_ptr<CTextWord> MakeWord(const CapturedSpan& span, const std::vector<int>* hidden) {
    auto word = std::make_unique<CTextWord>();
    switch (SetCharactersOfSpan(*word, span, hidden)) {
      case SpanText::kBlank:
        return nullptr;
      case SpanText::kNeedsReadingOrder:
        visible_.clear();
        AppendVisibleChars(span, hidden, visible_);
        SetCharacters(*word, visible_);
        break;
      case SpanText::kShown:
        break;
    }

    const capture::TextStyle* style = span.style();
    StyleFont& font = FontOf(*style);
    TextAttributes& attributes = word->attributes;

    angle_ = SpanAngle(span);
    verticalWord_ = IsVerticalAngle(angle_);
    float size = 0;
    if (verticalWord_) {
      if (!directionDecided_ && span.chars().size() > 1) {
        angle_ = span.chars()[1].box.y0 < span.chars()[0].box.y0 ? 90 : 270;
        directionDecided_ = true;
      }
      size = std::fabs(style->matrix.c);
    } else {
      size = std::fabs(style->matrix.d);
    }
    if (!(size >= 5 && size <= 100)) size = style->size;
    attributes.size = RoundedFontSize(size);

    word->colour = font.colour;
    word->order = span.spanId;
    if (current_->firstOrder < 0) current_->firstOrder = span.spanId;

    bool bold = font.bold;
    bool italic = font.italic;
    if (fonts_.fontNames == nullptr) {
      attributes.fontFamily = font.pdfFontName;
    } else {
      if (!fontOverride_.empty()) {
        attributes.fontFamily = fontOverride_;
        attributes.secondFontName = fontOverride_;
        bold = false;
        italic = false;
      } else {
        const StyleFont::Family& family = FamilyOf(font, word->text);
        attributes.fontFamily = family.name;
        attributes.secondFontName = family.name;
        bold = family.bold;
        italic = family.italic;
      }
    }
    attributes.bold = bold;
    attributes.italic = italic;

    if (word->box.height < 0.1f) {
      float width = 0;
      float height = 0;
      if (fonts_.measure(word->text, attributes.fontFamily, attributes.size, bold, italic, width,
                         height) &&
          std::isfinite(height))
        word->box.height = height;
    }
    return word;
  }

  // What the words of a text style take from its font, worked out once per
  // style: the PDF font name, bold and italic as the font or its names say,
  // its kind of face, and the row of the font-name table the name matches.
  struct StyleFont {
    // The name as the words carry it where no font-name table is given.
    // With a table (every reader has one) the words take its families and
    // the name, only matched against the table, is not kept: the process's
    // font names are not to collect every document's subset-tagged names.
    FontName pdfFontName;
    bool bold = false;
    bool italic = false;
    FontLook look = FontLook::Serif;
    const FontNameRow* row = nullptr;
    // The style's colour as its words carry it.
    RgbaColour colour;
    // The family the font-name table gives the style's words, with their
    // flags, worked out at the first word of each kind: [1] for a word that
    // takes the CJK default where no row matches, [0] for the others (all
    // of them where a row matches). Its words share the name.
    struct Family {
      bool known = false;
      FontName name;
      bool bold = false;
      bool italic = false;
    };
    std::array<Family, 2> families;
  };

  StyleFont::Family& FamilyOf(StyleFont& font, std::u16string_view wordText) {
    // A word's text matters only where no row matches.
    const bool cjkDefault = font.row == nullptr && TakesCjkDefault(wordText);
    StyleFont::Family& family = font.families[cjkDefault ? 1 : 0];
    if (!family.known) {
      family.known = true;
      family.bold = font.bold;
      family.italic = font.italic;
      std::u16string second;
      family.name = FamilyOfFontRow(*fonts_.fontNames, font.row, wordText, family.bold,
                                    family.italic, second, font.look);
    }
    return family;
  }

  // The style's entry; neighbouring words mostly share their style, so the
  // last one is kept (the table's entries stay where they are).
  StyleFont& FontOf(const capture::TextStyle& style) {
    if (&style == lastStyle_) return *lastStyleFont_;
    auto [entry, added] = styleFonts_.try_emplace(&style);
    StyleFont& font = entry->second;
    lastStyle_ = &style;
    lastStyleFont_ = &font;
    if (added) {
      const capture::TextFontInfo& info = style.fontInfo;
      const std::u16string pdfFontName = NarrowToWideSystemLocale(info.pdfFontName);
      font.bold = info.bold || IsBoldFontName(info.fontName) || IsBoldFontName(info.pdfFontName);
      font.italic = IsItalicFace(info.italic, info.fontName, info.pdfFontName);
      font.look = FontLookOf(info.serif, info.monospaced, info.descriptorFlags);
      if (fonts_.fontNames != nullptr) {
        font.row = FindFontNameRow(*fonts_.fontNames, pdfFontName);
      } else {
        font.pdfFontName = FontName(pdfFontName);
      }
      font.colour = RgbaColour{ClampColourChannel(style.red), ClampColourChannel(style.green),
                               ClampColourChannel(style.blue), 255};
    }
    return font;
  }

  // Puts the word on its line; the word as placed, or the word it repeats
  // when it was dropped as a duplicate (a piece that continues the dropped
  // copy continues that word).
  CTextWord* Place(std::unique_ptr<CTextWord> word, const CapturedSpan& span) {
    lastWordVertical_ = verticalWord_;
    CTextWord* placed = word.get();
    wordSpans_.Add(placed, span);
    if (verticalWord_) {
      if (vertical_ != nullptr) {
        CTextLine& line = *vertical_->block;
        const CTextWord& first = *line.words.front();
        line.words.push_back(word.release());
        if (!directionDecided_) {
          vertical_->angle = first.box.y <= line.words.back()->box.y ? 270 : 90;
          directionDecided_ = true;
        }
        return placed;
      }
      auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
      line->firstOrder = word->order;
      line->words.push_back(word.release());
      auto floating = std::make_unique<FloatingBlock>();
      floating->block = std::move(line);
      floating->angle = angle_;
      vertical_ = floating.get();
      page_.floatingBlocks.push_back(std::move(floating));
      return placed;
    }
    if (vertical_ != nullptr) {
      vertical_->block->words.push_back(word.release());
      return placed;
    }
    if (!current_->words.empty()) {
      if (CTextWord* repeated = MayRepeatAWord(*word) ? IsDuplicateWord(*current_, *word) : nullptr) {
        wordSpans_.RemoveLast();  // the entry just added; the word is deleted
        return repeated;
      }
      if (!ContinuesLineWith(*word, *previous_, blanks_)) {
        CloseLine();
        current_ = NewLine(word->order);
      }
    }
    // Most lines hold a few words, and room for three costs no more than
    // room for one.
    if (current_->words.empty()) {
      current_->words.reserve(3);
      lineBox_ = placed->box;
      lineRight_ = placed->box.Right();
    } else {
      lineBox_ = UnionRects(lineBox_, placed->box);
      lineRight_ = std::max(lineRight_, placed->box.Right());
    }
    previous_ = placed;
    current_->words.push_back(word.release());
    return placed;
  }

  // Whether IsDuplicateWord may find a word of the current line that the
  // new word repeats. Not when the new word, of a width not below zero,
  // starts at or right of every word's right edge, as text written left to
  // right mostly does: their common width is then not above zero, not above
  // half the new word's width.
  bool MayRepeatAWord(const CTextWord& word) const {
    return lineBoxStale_ || !(word.box.width >= 0 && lineRight_ <= word.box.x);
  }

  void EndLine() {
    if (vertical_ != nullptr) {
      vertical_->block->box = LineBoxFromWords(*vertical_->block);
      vertical_->box = vertical_->block->box;
    }
    if (!current_->words.empty()) CloseLine();
    current_.reset();
  }

  // Sets the rises of the current line's words, now final, and wraps the
  // line in a paragraph and a block of its box.
  void CloseLine() {
    SetBaselineRises(*current_);
    current_->box = lineBoxStale_ ? LineBoxFromWords(*current_) : lineBox_;
    lineBoxStale_ = false;
    const FloatRect box = current_->box;
    const int firstOrder = current_->firstOrder;
    // Each list holds one child, which it keeps in place (compact_list.h).
    auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
    paragraph->box = box;
    paragraph->firstOrder = firstOrder;
    paragraph->children.push_back(std::move(current_));
    auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
    block->box = box;
    block->firstOrder = firstOrder;
    block->children.push_back(std::move(paragraph));
    page_.textObjects.push_back(std::move(block));
  }

  const std::vector<GraphicGroup*>& shapes_;
  const WordFontSettings& fonts_;
  const capture::OpaquePaints* opaque_;
  CTextPage& page_;
  BlankMeasures blanks_;
  // The font override, shared by the words that take it.
  const FontName fontOverride_;

  std::unique_ptr<CTextLine> current_;
  // The union of the current line's word boxes, in the order of its words
  // as LineBoxFromWords unites them, kept as they are placed; stale once a
  // joined piece changed a word's box.
  FloatRect lineBox_;
  // The rightmost right edge of the current line's words, kept with the
  // line's box and stale with it.
  float lineRight_ = 0;
  bool lineBoxStale_ = false;
  CTextWord* previous_ = nullptr;
  FloatingBlock* vertical_ = nullptr;
  bool directionDecided_ = false;
  // The direction of the word being made.
  int angle_ = 0;
  // The matrix SpanAngle worked out last, and its angle.
  bool angleKnown_ = false;
  fz_matrix angleOf_ = fz_identity;
  int spanAngle_ = 0;
  // The size RoundedFontSize rounded last, and its answer (at first an
  // undefined size, whose answer is 0 as RoundFontSize gives it).
  float roundedFrom_ = std::numeric_limits<float>::quiet_NaN();
  float rounded_ = 0;
  bool verticalWord_ = false;
  // The word the last span of the captured line made or joined, and its
  // direction; null after a span that made no word. A span joins it only
  // where both show the glyphs that meet: a word whose end a clip cut off
  // ends before the next one starts.
  CTextWord* lastWord_ = nullptr;
  bool lastWordVertical_ = false;
  bool lastWordEndsVisible_ = false;
  // The spans of the words of the captured line, in capture order, for
  // the pieces joined to them: a word's spans are its entries in order.
  WordSpanList wordSpans_;
  // A span's visible characters in capture order, a joined word's, and a
  // word's characters put in reading order where that order differs.
  std::vector<PlacedChar> visible_;
  std::vector<PlacedChar> joined_;
  std::vector<PlacedChar> ordered_;
  // Room for the text and the character boxes of the word being made.
  std::vector<char16_t> unitRoom_;
  std::vector<CharBox> boxRoom_;
  std::unordered_map<const capture::TextStyle*, StyleFont> styleFonts_;
  const capture::TextStyle* lastStyle_ = nullptr;
  StyleFont* lastStyleFont_ = nullptr;
  // Whether the clip hid any glyph of the page; most pages have none.
  const bool pageHasHiddenGlyphs_ = !capture::GlobalCaptureState().hiddenGlyphs.entries().empty();
  // The text node HiddenGlyphsOfSpan looked up last, and its answer (the
  // table does not change while the page's words are built).
  bool hiddenKnown_ = false;
  int hiddenOf_ = 0;
  const std::vector<int>* hiddenGlyphs_ = nullptr;
  // The replay index of the last drawing that can cover text: of a filled
  // shape (all a text layer asks about), and of a shape or an image box.
  // Neither list changes while the page's words are built.
  const int lastCoveringShape_ = LastCoveringShape();
  const int lastCovering_ = LastCovering();
};

template <typename Item>
bool ReplayIndexBefore(const Item& a, const Item& b) {
  return a->replayIndex < b->replayIndex;
}

}  // namespace

float RoundFontSize(float size) {
  if (!std::isfinite(size)) return 0;
  const float n = std::trunc(size);
  const float f = size - n;
  if (f < 0.3f) return n;
  if (f < 0.8f) return n + 0.5f;
  return n + 1;
}

int TextAngleDegrees(float a, float b, float c, float d) {
  // Upright text, nearly every span of a page: the angle below comes out
  // 0 exactly (the root of a float's exact square is that float, and
  // acos(1) is 0), without a root or an arc cosine.
  if (b == 0 && c == 0 && a > 0 && d != 0 && std::isfinite(a) && std::isfinite(d)) return 0;
  const double g = std::sqrt(static_cast<double>(a) * a + static_cast<double>(c) * c);
  const double w = std::sqrt(static_cast<double>(b) * b + static_cast<double>(d) * d);
  if (!(g > 0 && w > 0 && std::isfinite(g) && std::isfinite(w))) return 0;
  double t = std::acos(std::clamp(a / g, -1.0, 1.0));
  if (b / w < 0) t = 2 * std::numbers::pi - t;
  int degrees = static_cast<int>(360 - t * 360 / (2 * std::numbers::pi));
  if (degrees >= 360) degrees -= 360;
  return degrees;
}

FloatRect LineBoxFromWords(const CTextLine& line) {
  FloatRect box;
  bool first = true;
  for (const CTextWord* word : line.words) {
    box = first ? word->box : UnionRects(box, word->box);
    first = false;
  }
  return box;
}

CTextWord* IsDuplicateWord(const CTextLine& line, const CTextWord& word) {
  // The lengths of the texts are compared first: they lie beside the boxes
  // and differ for most pairs of a line's words, while the boxes take a
  // dozen steps to compare.
  const std::size_t length = word.text.size();
  for (CTextWord* other : line.words) {
    if (other->text.size() != length) continue;
    const FloatRect common = IntersectRects(other->box, word.box);
    if (common.width > word.box.width / 2 && common.height > word.box.height / 2 &&
        other->text == word.text)
      return other;
  }
  return nullptr;
}

bool ContinuesLine(const CTextWord& word, const CTextWord& previous, TextMeasureCallback measure) {
  if (measure == nullptr) return false;
  BlankMeasures blanks(measure);
  return ContinuesLineWith(word, previous, blanks);
}

bool IsInsideUserImageArea(const FloatRect& spanBox, const CTextPage& page) {
  for (const TableRegion* area : page.userImageAreas) {
    if (RectInsideRect(spanBox, area->rect)) return true;
  }
  return false;
}

bool LiesOnImage(const FloatRect& spanBox, const CTextPage& page) {
  for (const auto& image : page.imageBoxes) {
    if (RectInsideRect(spanBox, image->box)) return true;
  }
  return false;
}

bool IsCoveredByLaterDrawing(const FloatRect& spanBox, const std::vector<GraphicGroup*>& filledShapes,
                             const CTextPage& page, int replayIndex,
                             const capture::OpaquePaints* opaque, bool imagesCover) {
  auto isOpaque = [opaque](int index) { return opaque == nullptr || opaque->IsOpaque(index); };
  const auto& images = page.imageBoxes;
  auto image = imagesCover ? std::upper_bound(images.begin(), images.end(), replayIndex,
                                              [](int r, const auto& box) { return r < box->replayIndex; })
                           : images.end();
  for (; image != images.end(); ++image) {
    const ImageBox& box = **image;
    if (box.masked == 0 && isOpaque(box.replayIndex) && RectInsideRect(spanBox, box.box))
      return true;
  }
  auto shape = std::upper_bound(filledShapes.begin(), filledShapes.end(), replayIndex,
                                [](int r, const GraphicGroup* group) { return r < group->replayIndex; });
  for (; shape != filledShapes.end(); ++shape) {
    const GraphicGroup& group = **shape;
    if (!group.irregular && isOpaque(group.replayIndex) && RectInsideRect(spanBox, group.box))
      return true;
  }
  return false;
}

void SpansToWords(const capture::CapturedTextPage& text, std::vector<GraphicGroup*>& filledShapes,
                  const WordFontSettings& fonts, const capture::OpaquePaints* opaque,
                  CTextPage& page) {
  std::stable_sort(filledShapes.begin(), filledShapes.end(), ReplayIndexBefore<GraphicGroup*>);
  std::stable_sort(page.imageBoxes.begin(), page.imageBoxes.end(),
                   ReplayIndexBefore<std::unique_ptr<ImageBox>>);
  if (fonts.measure == nullptr) return;
  // Each captured line closes into a block of its own (a few where its
  // words stand apart): room for them is taken at once rather than by the
  // list's growth, whose larger steps made the heap sort its small free
  // blocks again and again.
  std::size_t lines = 0;
  for (const capture::CapturedTextBlock& block : text.blocks) lines += block.lines.size();
  page.textObjects.reserve(page.textObjects.size() + lines);
  WordBuilder builder(filledShapes, fonts, opaque, page);
  for (const capture::CapturedTextBlock& block : text.blocks) {
    for (const capture::CapturedTextLine& line : block.lines) builder.BuildLine(line);
  }
}
