#pragma once
// Small page models for the RTF writers' tests, built by hand so that every
// box is the one the test names, and a writer record over a document of its
// own with a deterministic measure and counted shape ids.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/rtf_presentation/rtf_context.h"
#include "export/rtf_presentation/rtf_document.h"
#include "model/page_model.h"
#include "pptx_pages.h"
#include "support/markup_checks.h"

namespace rtftest {

// A container of the kind holding the children, its box the union of
// theirs; how often `needle` occurs in `text`.
using pptxtest::Container;
using testsupport::Count;

// The style sheet a document that writes its styles begins with.
inline constexpr const char* kStylesheet =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}{\\s1\\sbasedon0\\sqformat\\spriority1 Body "
    "Text}{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}{\\s3\\sbasedon0\\sqformat"
    "\\spriority1 Table Paragraph}}";

// A word of the given box in Arial, black, not bold, not italic, without
// gap blanks.
std::unique_ptr<nsPDFData::CTextWord> Word(std::u16string text, FloatRect box, float size = 12);

// A line holding the words; its box the union of theirs.
std::unique_ptr<nsPDFData::CTextLine> Line(std::vector<std::unique_ptr<nsPDFData::CTextWord>> words);

// One line of one word.
std::unique_ptr<nsPDFData::CTextLine> WordLine(std::u16string text, FloatRect box, float size = 12);

template <typename... T>
nsPDFData::ObjectList Children(std::unique_ptr<T>... children) {
  nsPDFData::ObjectList list;
  (list.push_back(std::move(children)), ...);
  return list;
}

// A table over the boundaries; cells are added with Cell.
std::unique_ptr<nsPDFData::CLogicTable> Table(std::vector<float> rows, std::vector<float> columns);

// A cell of rows rowStart..rowEnd and columns colStart..colEnd (1-based)
// holding a paragraph of one line of `text` (none when empty), placed at the
// cell's top left.
LogicTableCell& Cell(nsPDFData::CLogicTable& table, int rowStart, int colStart, int rowEnd,
                     int colEnd, const std::u16string& text);

// A page of the size with the blocks.
std::unique_ptr<nsPDFData::CTextPage> Page(
    float width, float height, nsPDFData::ObjectList blocks = {});

// Whether `first` occurs before a later `second`; whether `text` starts
// with `prefix`.
bool Before(std::string_view text, std::string_view first, std::string_view second);
bool StartsWith(std::string_view text, std::string_view prefix);

// The depth of braces at the end of RTF text (0 when balanced), escaped
// braces and binary data not counted.
int BraceBalance(std::string_view text);

// Counts 1, 2, 3, ... for the shape ids.
rtf::RtfShapeIdSource CountingIds();

// A writer record with a document of its own, units of the writer, the
// page size, the measure with heights equal to the size, and counted ids.
struct RecordFixture {
  explicit RecordFixture(rtf::RtfUnits units, float pageWidth = 612, float pageHeight = 792);
  RecordFixture(const RecordFixture&) = delete;

  rtf::CRtfDocument document;
  rtf::RtfWriterContext context;
};

}  // namespace rtftest
