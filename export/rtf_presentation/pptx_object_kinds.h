#pragma once
// Down-casts of a page's objects for the slide writers, answered from the
// object's kind where it can: a slide visits every block, paragraph and
// line of its page, and a dynamic cast each costs more than the rest of
// the visit. A table is always made with the table kind, so an object of
// another kind is no table; a copy of a table (a line copy of that kind)
// still goes through the cast and is no table.
#include "model/page_model.h"

namespace pptx {

// The object as a table; null when it is none.
inline const nsPDFData::CLogicTable* AsTable(const nsPDFData::CTextBase* object) {
  if (object == nullptr || object->kind != nsPDFData::kKindTable) return nullptr;
  return dynamic_cast<const nsPDFData::CLogicTable*>(object);
}

// The object as a line (a line, paragraph, block or table); null when it is
// a word, a page or null.
inline const nsPDFData::CTextLine* AsLine(const nsPDFData::CTextBase* object) {
  return nsPDFData::AsTextLine(object);
}

}  // namespace pptx
