#pragma once
// One PDF opened in the engine: its own engine context, the open file and
// the engine document. Shared by the document reader and the page-count
// probe; nothing outside the capture library uses it.
#include <cstdio>
#include <filesystem>
#include <string>

typedef struct fz_context fz_context;
typedef struct pdf_document pdf_document;

// Results of opening a document: the page count (0 or more) or one of these.
inline constexpr int kOpenNoContext = -1;  // no engine context could be made
inline constexpr int kOpenCannotReadFile = -2;  // the file cannot be opened for reading
inline constexpr int kOpenBadPath = -3;  // not UTF-8, or 1024 bytes or longer
inline constexpr int kOpenPasswordRejected = -4;  // a password is needed and none given fits
inline constexpr int kOpenEngineError = -5;  // the engine failed to open or count

struct EngineDocument {
  fz_context* context = nullptr;
  FILE* file = nullptr;  // read by the engine until the document is dropped
  pdf_document* document = nullptr;
  // The page count the document declares; the open returns the pages that
  // can be loaded (loadable_pages.h), which may be fewer.
  int declaredPageCount = 0;
};

// Opens `path` with a new engine context, authenticating with each form of
// the password (password_forms.h) when the document needs one. Returns the
// number of pages that can be loaded, or a negative result after which `engine` holds nothing: a
// failed open releases everything it took. Engine errors never leave here.
int OpenEngineDocument(const std::filesystem::path& path, const std::string& password,
                       EngineDocument& engine);

// Drops the document, closes the file and frees the context, in that order.
// Harmless on an engine document that holds nothing.
void CloseEngineDocument(EngineDocument& engine);
