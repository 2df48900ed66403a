#pragma once
// The conversion's view of its document: the reader's settings, open, one
// page at a time, close. The task manager holds one for every file it
// converts; ReaderDocumentSource is the real one over PdfDocumentReader,
// tests give the manager one of their own.
#include <filesystem>
#include <memory>
#include <string>

#include "capture/reader/document_reader.h"
#include "model/page_model.h"

class DocumentSource {
 public:
  virtual ~DocumentSource() = default;

  // The settings the next open and extractions use.
  virtual ReaderSettings& Settings() = 0;
  // Puts every setting back to its default (keeping the source's analysis),
  // so that nothing one task set carries over into the next.
  virtual void ResetSettings() = 0;
  // The page count, or a negative result of PdfDocumentReader::OpenDocument.
  virtual int Open(const std::filesystem::path& path, const std::string& userPassword,
                   const std::string& ownerPassword) = 0;
  // The page, owned by the source until Close (or the next extraction when
  // the settings ask to free the previous page); null when it gives nothing.
  virtual nsPDFData::CTextPage* ExtractPage(int pageNumber, bool buildTables, bool byDataStructure,
                                            bool byIndividualData) = 0;
  // Why the last extraction gave nothing.
  virtual std::string LastError() const = 0;
  // What the last extraction left out of the page it gave (a page past its
  // budget, parts needing too much memory); empty for a whole page.
  virtual std::string PageNotice() const { return {}; }
  // Frees the pages and closes the document; harmless when closed.
  virtual void Close() = 0;
};

// The document through PdfDocumentReader, with the extraction's analysis
// passes (analysis/extraction_analysis.h) installed.
class ReaderDocumentSource : public DocumentSource {
 public:
  ReaderDocumentSource();

  ReaderSettings& Settings() override { return reader_.settings; }
  void ResetSettings() override;
  int Open(const std::filesystem::path& path, const std::string& userPassword,
           const std::string& ownerPassword) override;
  nsPDFData::CTextPage* ExtractPage(int pageNumber, bool buildTables, bool byDataStructure,
                                    bool byIndividualData) override;
  std::string LastError() const override { return reader_.LastError(); }
  std::string PageNotice() const override { return reader_.PageNotice(); }
  void Close() override { reader_.CloseDocument(); }

 private:
  PdfDocumentReader reader_;
};

// The user's words for a negative open result: "a password is needed or
// was not accepted", "the file cannot be opened", ...
std::string OpenResultText(int result);
