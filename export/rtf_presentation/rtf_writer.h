#pragma once
// The two RTF writers, for output types 9 (".rtf") and 10 (".doc", the same
// RTF text): CRtfWriter when OCR is off, which lays the text out from the
// paragraph formatting the layout pass stored in the page model, and
// CRtfOcrWriter when OCR is on, which measures the recognised words and
// places every line itself. Both build one CRtfDocument per output file.
//
// Calling order, per file: Begin; AddPage for each converted page in order
// with its position 1, 2, 3, ... among the converted pages; Finish, or
// Abandon for a file that is stopped or failed. One writer serves every
// file of a run in turn; Begin drops whatever a previous file left.
//
// Each page: its drawings (vector graphics as shapes, pictures and floating
// blocks as text boxes, all anchored to the page behind the text) stand
// right after the page's first section break, followed by one section per
// text block. Nothing is written before Finish, which writes the whole file
// and reports whether it could.
#include <filesystem>
#include <memory>
#include <string>

#include "export/rtf_presentation/rtf_context.h"
#include "export/rtf_presentation/rtf_document.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

namespace rtf {

struct RtfWriterOptions {
  TextMeasureCallback measure = MeasureText;
  // Ids of shapes and text boxes; pseudo-random when empty.
  RtfShapeIdSource shapeIds;
};

}  // namespace rtf

class CRtfWriter {
 public:
  explicit CRtfWriter(rtf::RtfWriterOptions options = {});
  virtual ~CRtfWriter();
  CRtfWriter(const CRtfWriter&) = delete;
  CRtfWriter& operator=(const CRtfWriter&) = delete;

  // Starts the document of one output file.
  void Begin(const std::filesystem::path& outputPath);

  // Appends one page; `pageNumber` is its 1-based position among the
  // converted pages. False when no document has begun.
  bool AddPage(const nsPDFData::CTextPage& page, int pageNumber);

  // Writes the document to the output path and drops it. False, leaving no
  // file, when it could not be written completely or none had begun.
  bool Finish();

  // Drops the document without writing anything.
  void Abandon();

  bool begun() const { return document_ != nullptr; }
  const rtf::CRtfDocument* document() const { return document_.get(); }

 protected:
  // What the writer with OCR does differently.
  virtual rtf::RtfUnits Units() const { return rtf::RtfUnits::kRounded; }
  virtual bool WithStylesheet() const { return true; }
  // Appends the page's sections to `text`.
  virtual void AppendSections(std::string& text, const nsPDFData::CTextPage& page);
  virtual std::string WriteFloatingContent(const FloatingBlock& floating);
  // Appended to the drawings of a page that has text blocks.
  virtual std::string_view DrawingsTail() const { return {}; }

  rtf::RtfWriterContext context_;

 private:
  std::string WriteDrawings(const nsPDFData::CTextPage& page, bool& any);
  // Hands the page's text on to the body, with the drawings (and the
  // tail) at their place after the page's first section break
  // `breakWord`.
  void AppendTextWithDrawings(std::string& text, std::string_view drawings,
                              std::string_view breakWord);
  // Gives up the room of the page text, once a document is done with.
  void ReleasePageText();

  rtf::RtfWriterOptions options_;
  std::unique_ptr<rtf::CRtfDocument> document_;
  std::filesystem::path outputPath_;
  // The page's section text, its room kept from page to page: a dense
  // page's text runs to a hundred kilobytes, which taken anew and given
  // back every page cost more than writing into it. A table's rows go on
  // to the body as they come (AddPage), so that it seldom holds more than
  // a few of them.
  std::string pageText_;
};

class CRtfOcrWriter : public CRtfWriter {
 public:
  explicit CRtfOcrWriter(rtf::RtfWriterOptions options = {}) : CRtfWriter(std::move(options)) {}

 protected:
  rtf::RtfUnits Units() const override { return rtf::RtfUnits::kTruncated; }
  bool WithStylesheet() const override { return false; }
  void AppendSections(std::string& text, const nsPDFData::CTextPage& page) override;
  std::string WriteFloatingContent(const FloatingBlock& floating) override;
  std::string_view DrawingsTail() const override { return "\\pard\\sl-14\\slmult0\\par"; }
};
