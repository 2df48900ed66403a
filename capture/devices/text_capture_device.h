#pragma once
// The text capture device: receives the text of a replayed page and builds
// the captured text page (blocks of lines of spans of characters) and its
// text sheet of styles.
//
// Each span of a replayed text node (one font, one text matrix) is one text
// object: it starts a new span, and every blank stands alone in a span of
// its own. Glyph advances, ascenders and descenders come from the font's
// FreeType face (Type 3 fonts: their width table and box). Gaps between
// text objects insert blanks or start new lines. A character without a
// Unicode value is captured as U+0020; ligatures U+FB00 to U+FB06 are split
// into their letters.
#include <mupdf/fitz.h>

#include <string>

#include "capture/devices/captured_text.h"
#include "capture/devices/glyph_name_guess.h"
#include "capture/devices/recording_device.h"

namespace capture {

// A new text capture device writing into `sheet` and `page` (both must
// outlive it). Filled text takes its colour; stroked, clipping and
// invisible text get the colour (-2, 0, 0). `fonts` (may be null) supplies
// the BaseFont names and the guessed-Unicode marks of the page's fonts.
// Closing the device flushes the last span and line into the page.
fz_device* NewTextCaptureDevice(fz_context* ctx, TextSheet& sheet, CapturedTextPage& page,
                                const PageFonts* fonts);

// The text replay of a page: makes `page` a new captured text page over
// `mediaBox` and replays the recording into a text capture device with the
// identity matrix and no culling limit. False with the engine's message
// when the replay failed (the page then holds what was captured before).
// Hold the capture lock.
bool CaptureText(fz_context* ctx, const RecordedPage& recording, fz_rect mediaBox,
                 const PageFonts* fonts, TextSheet& sheet, CapturedTextPage& page,
                 std::string& error);

}  // namespace capture
