#pragma once
// Glyph clip notes: the glyphs that the current clip cuts noticeably during
// a capture render, kept by the replay index of their text node and their
// item index inside it, so that the word builder drops characters that are
// mostly clipped away.
#include <vector>

namespace capture {

class HiddenGlyphTable {
 public:
  struct Entry {
    int replayIndex = 0;
    std::vector<int> glyphItemIndexes;  // in the order noted
  };

  // Appends the glyph to the last entry when that entry has this replay
  // index, else appends a new entry {replayIndex, [glyphItemIndex]}.
  void Note(int replayIndex, int glyphItemIndex);
  // Whether the glyph was noted. Entries come in ascending replay index and
  // the glyphs of one entry in ascending item index, as the replay notes
  // them, so both are searched by halving.
  bool Contains(int glyphItemIndex, int replayIndex) const;
  // The glyphs noted for the text node, in ascending item index; null when
  // none was.
  const std::vector<int>* GlyphsOf(int replayIndex) const;
  void Clear() { entries_.clear(); }

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Notes a glyph of the text node being replayed (the current ReplayIndex)
// in the process-wide table.
void NoteHiddenGlyph(int glyphItemIndex);
// Whether the process-wide table holds the glyph of the text node with
// replay index `replayIndex`.
bool IsHiddenGlyph(int glyphItemIndex, int replayIndex);
// The process-wide table's glyphs of the text node with replay index
// `replayIndex` (see HiddenGlyphTable::GlyphsOf).
const std::vector<int>* HiddenGlyphsOf(int replayIndex);

// A glyph's mask box and that box cut to the clip, in device pixels: the
// glyph counts as hidden when more than 30% of its width or more than 40%
// of its height is clipped away.
bool IsGlyphMostlyClipped(int maskWidth, int maskHeight, int visibleWidth,
                          int visibleHeight);

}  // namespace capture
