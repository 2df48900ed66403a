#pragma once
// The run properties DOCX writer A composed last, for a word's run and for
// a gap's, kept with what they were composed from. The words of a line, a
// table or a page mostly share one formatting: a run whose word looks like
// the last one's reuses the composed text instead of composing it anew.
// A table's cells or a line's words often take turns between a few looks
// (a bold heading cell, a coloured figure): the last few composed looks are
// kept, so that one coming back is not composed again.
// The letter spacing, fitted word by word, is left out of the look: the
// parts before and after it are kept and only the spacing is written anew.
// Reused text is always exactly what composing would give.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "model/page_model.h"

namespace docx_a {

class RunLooks {
 public:
  // The w:rPr element of the word's run with the given letter spacing
  // (RunProperties).
  const std::u16string& WordProperties(const nsPDFData::CTextWord& word, int spacingTwips);

  // The start of the word's run up to its text: "<w:r>", that element
  // and "<w:t>", appended to `out` without composing it apart.
  void AppendWordRunStart(std::u16string& out, const nsPDFData::CTextWord& word,
                          int spacingTwips);
  // The same start of the gap run after `word` (WriteGapRun).
  void AppendGapRunStart(std::u16string& out, const nsPDFData::CTextWord& word,
                         const nsPDFData::CTextWord* next, int spacingTwips);

  // Whether the two words' runs without letter spacing have the same
  // properties.
  bool SameWordProperties(const nsPDFData::CTextWord& left, const nsPDFData::CTextWord& right);

  // Everything a run's properties are composed from but the letter
  // spacing; the colours of a highlight or underline only when there is one.
  struct Look {
    using Channels = std::array<double, 3>;
    FontName font;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    Channels colour{};
    int scale = 100;
    float rise = 0;
    float size = 0;
    bool highlighted = false;
    Channels highlight{};
    bool underline = false;
    int underlineKind = 0;
    Channels underlineColour{};
    bool operator==(const Look&) const = default;
  };

 private:
  static Look WordLook(const nsPDFData::CTextWord& word);
  static Look GapLook(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord* next);

  // A look's run start around the letter spacing: "<w:r>" and the
  // properties before the spacing; the properties after it and "<w:t>".
  struct Composed {
    std::optional<Look> look;
    std::u16string beforeSpacing;
    std::u16string afterSpacing;
  };
  static void AppendWithSpacing(std::u16string& out, const Composed& composed, int spacingTwips);

  // The looks composed last, of words or of gaps. An entry that is not
  // found takes the place of the one that was used longest ago.
  static constexpr std::size_t kKeptLooks = 8;
  struct KeptLooks {
    std::array<Composed, kKeptLooks> entries;
    std::array<unsigned, kKeptLooks> lastUse{};
    unsigned uses = 0;
    std::size_t latest = 0;  // the entry used last, looked at first
    // The entry of `look`, or nothing.
    Composed* Find(const Look& look);
    // The entry to compose `look` into: the one used longest ago, emptied.
    Composed& Replace(Look&& look);
    void Use(std::size_t entry);
  };
  // The parts of the word's look (of its gap's), composed anew unless kept.
  const Composed& KeepWordLook(const nsPDFData::CTextWord& word);
  const Composed& KeepGapLook(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord* next);

  KeptLooks words_;
  KeptLooks gaps_;
  std::u16string wordText_;  // the last properties WordProperties gave
  std::u16string scratch_;
};

}  // namespace docx_a
