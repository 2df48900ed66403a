#pragma once
// Shared string, number and file routines of the writers, the page capture,
// the OCR adapter and the conversion jobs.
//
// Wide text is UTF-16, narrow text is UTF-8 unless a routine names another
// code page. Nothing here touches the C library's locale: the "system
// locale" conversions treat narrow text as UTF-8, code page 936 goes through
// iconv, and numbers are formatted by our own digit code.
//
// Paths are std::filesystem::path. A path held as wide text is turned into
// one with PathFromWide (never by converting a std::u16string implicitly,
// which throws on an unpaired surrogate).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// ---- Conversions -----------------------------------------------------------

// The first and the second unit of a UTF-16 surrogate pair.
inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes UTF-8 into `out`, up to the first NUL of the decoded text. Invalid
// sequences become U+FFFD; an empty input leaves `out` as it was.
void Utf8ToWide(std::string_view utf8, std::u16string& out);
std::u16string Utf8ToWide(std::string_view utf8);

// Encodes UTF-16 into `out`, up to the first NUL. An unpaired surrogate
// becomes U+FFFD; an empty input leaves `out` as it was.
void WideToUtf8(std::u16string_view wide, std::string& out);
std::string WideToUtf8(std::u16string_view wide);

// Converts to code page 936 (GBK) for file content, up to the first NUL.
// A character the code page lacks becomes "?". Never use it for a path.
void WideToNarrowChs(std::u16string_view wide, std::string& out);
std::string WideToNarrowChs(std::u16string_view wide);

// Widens narrow text of the system code page, which is UTF-8 here, up to the
// first NUL. Text that is not valid UTF-8 gives an empty result.
void NarrowToWideSystemLocale(std::string_view narrow, std::u16string& out);
std::u16string NarrowToWideSystemLocale(std::string_view narrow);

// Empties `out`, then widens the NUL-terminated UTF-8 `source` into it. A
// null source, an empty one or one that is not valid UTF-8 leaves `out`
// empty. `maxCount` does not limit the conversion.
void MultiByteToWString(const char* source, std::u16string& out, std::size_t maxCount);

// Converts the NUL-terminated `source` to UTF-8 into the caller's buffer,
// without a terminator (hand a zeroed buffer). Returns -1 for a null source
// or one holding an unpaired surrogate; 0 when `buffer` is given and the
// whole text fits in `bufferSize` bytes and was written; otherwise the byte
// count plus one, writing nothing.
int WideToMultiByteBuffer(const char16_t* source, char* buffer, std::size_t bufferSize);

// A file-system path from a wide path: UTF-8, an unpaired surrogate written
// as U+FFFD. No code page is applied to a path.
std::filesystem::path PathFromWide(std::u16string_view widePath);

// ---- Number and colour text --------------------------------------------------

// The value in decimal (radix 10) or lower-case hexadecimal (radix 16), its
// magnitude preceded by "-" when negative: IntToText(-10, 16) is "-a".
std::u16string IntToText(int value, int radix = 10);

// Exactly three fraction digits, truncated toward zero from the float's
// stored value: 1.05f gives "1.049", -0.25f gives "-0.250". NaN counts as 0
// and values beyond the int range are clamped to it.
std::u16string FloatToText(float value);

// Lower-case hexadecimal of each channel, negative taken as 0, at least two
// digits each, joined red, green, blue. Channels above 255 are not clamped
// and give three or more digits: (-5, 300, 9) gives "0012c09". Callers that
// write ARGB colours clamp their channels first.
std::u16string ColorToHexText(int red, int green, int blue);

// Twentieths of a point, the value moved 0.0001 away from zero first and
// then truncated: 12.5 gives 250, 0.05 gives 1, 0.04 gives 0. NaN counts as
// 0 and results beyond the int range are clamped to it.
int PointsToTwips(float points);

// PointsToTwips, negative results as 0 (sizes and distances in the markup).
int NonNegativeTwips(float points);

// ---- Text tests and escaping ------------------------------------------------

// Escapes text for XML content and attribute values: & < > " ' become
// entity references; characters XML 1.0 does not allow (C0 controls other
// than tab, line feed and carriage return, NUL included, U+FFFE, U+FFFF and
// unpaired surrogates) are dropped. Every other character is kept as it is.
std::u16string EscapeXmlText(std::u16string_view text);
// The same escaping appended to `out`.
void AppendEscapedXmlText(std::u16string& out, std::u16string_view text);

// True when the upper-cased name contains "BOLD", or "BD" outside a
// six-letter subset prefix ("ABCDEF+").
bool IsBoldFontName(std::string_view fontName);

// True when the upper-cased name contains "ITAL" or "OBLIQU".
bool IsItalicFontName(std::string_view fontName);

// ---- Files -------------------------------------------------------------------
// A failed write (a full disk included) is reported as false; a whole-file
// writer that fails leaves no file behind.

// Writes the text as UTF-8 without a byte-order mark, replacing the file.
// False, creating nothing, when the text is empty.
bool WriteUtf8TextFile(const std::filesystem::path& path, std::u16string_view text);

// Writes the text in code page 936 (see WideToNarrowChs), no byte-order
// mark, replacing the file. An empty text gives an empty file; an empty path
// gives false.
bool WriteNarrowTextFile(const std::filesystem::path& path, std::u16string_view text);

// Appends the text as UTF-8, creating the file when missing. The byte-order
// mark EF BB BF goes in front only when the file is new or empty, so that it
// stays at the start of the file. A failed append leaves the file as it was.
bool AppendUtf8WithBom(const std::filesystem::path& path, std::u16string_view text);

// Writes `byteCount` bytes, replacing the file.
bool WriteBytesToFile(const std::filesystem::path& path, const void* bytes,
                      std::size_t byteCount);

// Deletes the folder with everything in it, never following a symbolic
// link. A missing folder is no error; what cannot be deleted stays.
void DeleteFolderTree(const std::filesystem::path& folder);
