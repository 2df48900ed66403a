/*
 * Records every reachable word of a page, with its text and box, before a pass, then compares the
 * page with that record. LostWords first checks the recorded words still present, matched by
 * address, for changed text. It then asks, of each recorded word that left, whether the recorded
 * texts of the staying words over its box, joined left to right, contain its text. Words the pass
 * added are never examined.
 */
#include "support/model/page_text_record.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "model/geometry.h"
#include "platform/unicode.h"
#include "support/model/page_model_summary.h"

using nsPDFData::CTextWord;

namespace testsupport {
namespace {

// Only an intersection with positive width and height counts as overlap.
bool Overlap(const FloatRect& a, const FloatRect& b) {
  const FloatRect common = IntersectRects(a, b);
  return common.width > 0 && common.height > 0;
}

// For example "\"abc\" at 10.00 20.50 left the page".
std::string Describe(const std::u16string& text, const FloatRect& box, const char* what) {
  char place[64];
  std::snprintf(place, sizeof place, " at %.2f %.2f", box.x, box.y);
  return "\"" + platform::Utf16ToUtf8Lenient(text) + "\"" + place + " " + what;
}

}  // namespace

PageTextRecord::PageTextRecord(const nsPDFData::CTextPage& page) {
  for (const CTextWord* word : ReachableWords(page)) words_.push_back({word, word->text, word->box});
}

std::vector<std::string> PageTextRecord::LostWords(const nsPDFData::CTextPage& page) const {
  // The words still on the page (compared by address only: a word that
  // left may have been deleted), with their text and place as recorded.
  std::unordered_map<const CTextWord*, const RecordedWord*> recorded;
  for (const RecordedWord& entry : words_) recorded.emplace(entry.word, &entry);
  std::vector<const RecordedWord*> staying;
  std::vector<std::string> lost;
  for (const CTextWord* word : ReachableWords(page)) {
    const auto found = recorded.find(word);
    if (found == recorded.end()) continue;  // not a word of the record
    const std::u16string& before = found->second->text;
    // A staying word passes when its text is a prefix of the recorded one with at most two code
    // points cut off. For a recorded "Hello", "Hell" and "Hel" pass, but "He", "Help" and "Hello!"
    // fail.
    const bool startOfBefore = before.compare(0, word->text.size(), word->text) == 0;
    if (!startOfBefore || platform::Utf16ToCodePoints(before.substr(word->text.size())).size() > 2) {
      lost.push_back(Describe(before, found->second->box, "changed to a text that is not its start"));
    }
    staying.push_back(found->second);
  }
  std::unordered_set<const CTextWord*> stays;
  for (const RecordedWord* entry : staying) stays.insert(entry->word);

  // Only staying words can cover a word that left, so two duplicates that both left are each
  // reported. Texts are joined without blanks and sorted by x, ties keeping page order: a departed
  // "ab" is covered by staying "a" and "b".
  for (const RecordedWord& entry : words_) {
    if (stays.count(entry.word) != 0) continue;
    // The texts of the staying words over its place, left to right.
    std::vector<const RecordedWord*> over;
    for (const RecordedWord* other : staying) {
      if (Overlap(other->box, entry.box)) over.push_back(other);
    }
    std::stable_sort(over.begin(), over.end(),
                     [](const RecordedWord* a, const RecordedWord* b) { return a->box.x < b->box.x; });
    std::u16string text;
    for (const RecordedWord* other : over) text += other->text;
    if (text.find(entry.text) == std::u16string::npos) {
      lost.push_back(Describe(entry.text, entry.box, "left the page"));
    }
  }
  return lost;
}

}  // namespace testsupport
