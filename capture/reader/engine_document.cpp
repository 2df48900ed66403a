/*
 * Opens a PDF in the engine and tears it down. OpenEngineDocument makes a fresh context, opens the
 * file, checks the path, builds the password forms and hands them to OpenOnFile, which does the
 * engine work inside the engine's try and catch. Forms are tried as raw bytes for encryption
 * revisions 5 and above and as PDFDocEncoding text for older ones. Each failure path after the
 * context is made ends in CloseEngineDocument, so a failed open leaves the EngineDocument all
 * null.
 */
#include "capture/reader/engine_document.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "capture/reader/engine_context.h"
#include "capture/reader/loadable_pages.h"
#include "capture/reader/password_forms.h"
#include "platform/unicode.h"

namespace {

// A path is refused when it is not UTF-8 or needs more than 1023 bytes.
constexpr std::size_t kMaxPathBytes = 1023;

bool PathIsAcceptable(const std::filesystem::path& path) {
  // On this platform native() is the byte string that fopen also receives.
  const std::string& bytes = path.native();
  return bytes.size() <= kMaxPathBytes && platform::DecodeUtf8(bytes).has_value();
}

// The password forms as the engine wants them: as they are for the AES-256
// revisions, as PDFDocEncoding text for the older ones.
struct EnginePasswords {
  std::vector<std::string> asBytes;
  std::vector<std::string> asDocEncodingText;
  std::vector<const char*> bytePointers;
  std::vector<const char*> textPointers;

  // A form with no PDFDocEncoding rendering is left out of the text list, so the two lists can
  // differ in length.
  explicit EnginePasswords(const std::string& password) : asBytes(PasswordForms(password)) {
    asDocEncodingText.reserve(asBytes.size());
    for (const std::string& form : asBytes) {
      if (std::optional<std::string> text = DocEncodingText(form)) {
        asDocEncodingText.push_back(*text);
        // The optional's own copy is wiped once it has been copied into the list.
        WipeSecret(*text);
      }
    }
    // Pointers are taken only after both string vectors are complete: a later push_back could
    // reallocate and leave earlier c_str pointers dangling.
    for (const std::string& form : asBytes) bytePointers.push_back(form.c_str());
    for (const std::string& form : asDocEncodingText) textPointers.push_back(form.c_str());
  }
  ~EnginePasswords() {
    WipeSecrets(asBytes);
    WipeSecrets(asDocEncodingText);
  }
  // Copying is barred because a copy's pointers would still point into this object's strings.
  EnginePasswords(const EnginePasswords&) = delete;
  EnginePasswords& operator=(const EnginePasswords&) = delete;
};

// Tries each password on the document; true when one is accepted.
int Authenticate(fz_context* ctx, fz_document* document, const char* const* passwords,
                 std::size_t count) {
  // Stops at the first accepted form; with no forms it returns 0, a rejection.
  for (std::size_t i = 0; i < count; ++i) {
    if (fz_authenticate_password(ctx, document, passwords[i])) return 1;
  }
  return 0;
}

// Opens the document on the already open file, authenticates it and counts
// its pages: the engine part of the open, in C terms only, since the
// engine's error handling jumps over C++ destructors.
int OpenOnFile(fz_context* ctx, FILE* file, const EnginePasswords& passwords,
               pdf_document** document) {
  const char* const* bytes = passwords.bytePointers.data();
  const std::size_t byteCount = passwords.bytePointers.size();
  const char* const* texts = passwords.textPointers.data();
  const std::size_t textCount = passwords.textPointers.size();
  int result = kOpenEngineError;
  fz_stream* stream = nullptr;
  // Kept valid across the error jump, so fz_always drops a stream opened before a later failure.
  fz_var(result);
  fz_var(stream);
  fz_try(ctx) {
    fz_register_document_handlers(ctx);
    // The stream never closes the FILE, which stays with the EngineDocument until
    // CloseEngineDocument.
    stream = fz_open_file_ptr_no_close(ctx, file);
    *document = pdf_open_document_with_stream(ctx, stream);
    fz_document* doc = &(*document)->super;
    // Starts accepted when the engine asks for no password.
    int accepted = !fz_needs_password(ctx, doc);
    if (!accepted) {
      // Revisions 5 and above take the byte forms; older revisions take the PDFDocEncoding text
      // forms.
      const int revision = pdf_crypt_revision(ctx, (*document)->crypt);
      accepted = revision >= 5 ? Authenticate(ctx, doc, bytes, byteCount)
                               : Authenticate(ctx, doc, texts, textCount);
    }
    result = accepted ? fz_count_pages(ctx, doc) : kOpenPasswordRejected;
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) { result = kOpenEngineError; }
  // Any negative result other than a rejected password is reported as kOpenEngineError.
  return result < 0 && result != kOpenPasswordRejected ? kOpenEngineError : result;
}

}  // namespace

int OpenEngineDocument(const std::filesystem::path& path, const std::string& password,
                       EngineDocument& engine) {
  // Closing first lets an EngineDocument be reused; each open gets a new context.
  CloseEngineDocument(engine);
  engine.context = NewEngineContext();
  if (engine.context == nullptr) {
    std::fputs("cannot initialise context\n", stderr);
    return kOpenNoContext;
  }
  std::error_code ec;
  // The "e" mode asks for close-on-exec, keeping the descriptor out of child processes.
  engine.file = std::fopen(path.c_str(), "rbe");
  // A directory that fopen accepts is still reported as an unreadable file.
  if (engine.file == nullptr || std::filesystem::is_directory(path, ec)) {
    CloseEngineDocument(engine);
    return kOpenCannotReadFile;
  }
  if (!PathIsAcceptable(path)) {
    CloseEngineDocument(engine);
    return kOpenBadPath;
  }
  // The forms live until the open ends; their destructor wipes every copy.
  const EnginePasswords passwords(password);
  const int result = OpenOnFile(engine.context, engine.file, passwords, &engine.document);
  if (result < 0) {
    CloseEngineDocument(engine);
    return result;
  }
  // Keeps the page tree's own count; a tree declaring 10 pages of which 8 load returns 8, with a
  // warning.
  engine.declaredPageCount = result;
  const int loadable = LoadablePageCount(engine.context, engine.document, result);
  if (loadable < result) {
    fz_warn(engine.context, "the page tree declares %d pages; %d can be loaded", result, loadable);
  }
  return loadable;
}

void CloseEngineDocument(EngineDocument& engine) {
  if (engine.context != nullptr && engine.document != nullptr) {
    fz_context* ctx = engine.context;
    // Dropped inside the engine's try so an error while dropping stays inside; the document needs
    // its context, so it goes first.
    fz_try(ctx) { fz_drop_document(ctx, &engine.document->super); }
    fz_catch(ctx) {}
  }
  engine.document = nullptr;
  engine.declaredPageCount = 0;
  // The file is closed only after the document that read it through the stream.
  if (engine.file != nullptr) std::fclose(engine.file);
  engine.file = nullptr;
  if (engine.context != nullptr) fz_drop_context(engine.context);
  engine.context = nullptr;
}
