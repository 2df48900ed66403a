/*
 * Implements the document source by forwarding each call to the PdfDocumentReader it owns, and
 * turns negative open results into the user's words.
 */
#include "jobs/document_source.h"

#include "analysis/passes/extraction_analysis.h"

ReaderDocumentSource::ReaderDocumentSource() { ResetSettings(); }

void ReaderDocumentSource::ResetSettings() {
  // The defaults go in first and the extraction analysis is put back afterwards. A plain reset
  // would leave the reader without the analysis passes the source keeps from task to task.
  reader_.settings = ReaderSettings{};
  reader_.settings.analysis = &ExtractionAnalysis();
}

int ReaderDocumentSource::Open(const std::filesystem::path& path, const std::string& userPassword,
                               const std::string& ownerPassword) {
  return reader_.OpenDocument(path, userPassword, ownerPassword);
}

nsPDFData::CTextPage* ReaderDocumentSource::ExtractPage(int pageNumber, bool buildTables,
                                                        bool byDataStructure,
                                                        bool byIndividualData) {
  return reader_.ExtractPage(pageNumber, buildTables, byDataStructure, byIndividualData);
}

std::string OpenResultText(int result) {
  switch (result) {
    case kOpenNoContext: return "the PDF engine could not start";
    case kOpenCannotReadFile: return "the file cannot be opened";
    case kOpenBadPath: return "the file's path cannot be used";
    case kOpenPasswordRejected: return "a password is needed or was not accepted";
    case kOpenEngineError: return "the file is not a PDF the engine can read";
    // An unknown result keeps its number in the text: -9 gives "the document did not open (-9)".
    default: return "the document did not open (" + std::to_string(result) + ")";
  }
}
