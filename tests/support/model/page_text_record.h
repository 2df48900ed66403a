#pragma once
// A check that a pass over a page model loses no text, usable on real
// extracted pages whose duplicated text the layouts rightly drop.
//
// Take the record before the pass; after it, LostWords lists every word
// whose text the page no longer holds. A word counts as kept when it is
// still on the page, its text unchanged or shortened only at its end (a
// character repeated at the junction of two overlapping fragments), or when
// it left the page as a duplicate: the words still on the page that overlap
// its place hold its text.
#include <string>
#include <vector>

#include "model/page_model.h"

namespace testsupport {

class PageTextRecord {
 public:
  explicit PageTextRecord(const nsPDFData::CTextPage& page);

  // One description per lost or damaged word ("text" at x y); empty when
  // the page kept all its text.
  std::vector<std::string> LostWords(const nsPDFData::CTextPage& page) const;

 private:
  struct RecordedWord {
    const nsPDFData::CTextWord* word;
    std::u16string text;
    FloatRect box;
  };
  std::vector<RecordedWord> words_;
};

}  // namespace testsupport
