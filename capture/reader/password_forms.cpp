/*
 * Builds the byte forms a typed password is tried in, and turns a byte form into the text that
 * PDFDocEncoding maps back to it. PasswordForms decodes the UTF-8 once and re-encodes it into two
 * code pages, and AddDistinctForm drops encodings that failed or repeat. Every intermediate copy
 * of the secret is overwritten before it is released.
 */
#include "capture/reader/password_forms.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <optional>

#include "platform/codepage.h"
#include "platform/unicode.h"

namespace {

template <typename Text>
void WipeText(Text& text) {
  // Volatile stores are not optimised away, even though the text is emptied
  // right after.
  volatile auto* units = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) units[i] = 0;
  text.clear();
}

// ASCII text gives the same bytes in Latin-1 and in code page 936, so such forms are listed once;
// the local copy is wiped either way.
void AddDistinctForm(std::vector<std::string>& forms, std::optional<std::string> form) {
  if (!form) return;
  if (std::find(forms.begin(), forms.end(), *form) == forms.end()) {
    forms.push_back(*form);
  }
  WipeSecret(*form);
}

}  // namespace

std::vector<std::string> PasswordForms(const std::string& password) {
  std::vector<std::string> forms;
  forms.reserve(3);
  forms.push_back(password);
  std::optional<std::u16string> text = platform::DecodeUtf8(password);
  if (!text) return forms;
  AddDistinctForm(forms, platform::EncodeCodePage(*text, "ISO-8859-1", false));
  AddDistinctForm(forms, platform::EncodeCodePage(*text, "CP936", false));
  WipeSecret(*text);
  return forms;
}

std::optional<std::string> DocEncodingText(const std::string& bytes) {
  std::u16string text;
  for (const char byte : bytes) {
    const unsigned index = static_cast<unsigned char>(byte);
    const char16_t character = fz_unicode_from_pdf_doc_encoding[index];
    // The engine maps a character back to the first byte that has it.
    const auto* table = fz_unicode_from_pdf_doc_encoding;
    // A byte that shares its character with an earlier byte is refused, because the engine would
    // turn that character back into the earlier byte and hash other bytes than this form.
    if (character == 0 || std::find(table, table + index, character) != table + index) {
      WipeSecret(text);
      return std::nullopt;
    }
    text.push_back(character);
  }
  // The partly built UTF-16 text is wiped on both paths, whether the UTF-8 encoding succeeds or
  // not.
  std::optional<std::string> encoded = platform::EncodeUtf8(text);
  WipeSecret(text);
  return encoded;
}

void WipeSecret(std::string& secret) { WipeText(secret); }

void WipeSecret(std::u16string& secret) { WipeText(secret); }

void WipeSecrets(std::vector<std::string>& secrets) {
  for (std::string& secret : secrets) WipeSecret(secret);
  secrets.clear();
}
