#pragma once
// How a typed password reaches the PDF engine. Encryption hashes the
// password's bytes, so a document protected on a system that typed it in
// Latin-1 or in code page 936 only opens with those bytes: the typed text is
// tried as UTF-8 first, then in those two code pages, each distinct form once.
//
// The engine takes the bytes as they are for the AES-256 revisions (5 and
// 6); for the older revisions (2 to 4) it expects text and maps it to
// PDFDocEncoding, so a form is handed over as the text whose PDFDocEncoding
// bytes are that form.
#include <optional>
#include <string>
#include <vector>

// The byte forms of a UTF-8 password, UTF-8 first. Text that is not valid
// UTF-8 is offered only as it is; an empty password gives one empty form.
std::vector<std::string> PasswordForms(const std::string& password);

// The UTF-8 text whose PDFDocEncoding is exactly `bytes`; nothing when a
// byte has no character of its own there (0x00, 0x7F, 0x9F, 0xAD).
std::optional<std::string> DocEncodingText(const std::string& bytes);

// Overwrites the characters of a secret before emptying it.
void WipeSecret(std::string& secret);
void WipeSecret(std::u16string& secret);
void WipeSecrets(std::vector<std::string>& secrets);
