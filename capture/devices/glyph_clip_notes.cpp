/*
 * Records which glyphs of which replayed text nodes were mostly clipped, and answers later
 * lookups. Note groups each glyph's item index under the replay index of the node being replayed.
 * Contains and GlyphsOf search by halving, so they depend on notes arriving in ascending order.
 * The free functions apply the same calls to the table in GlobalCaptureState.
 */
#include "capture/devices/glyph_clip_notes.h"

#include <algorithm>

#include "capture/devices/capture_state.h"

namespace capture {

void HiddenGlyphTable::Note(int replayIndex, int glyphItemIndex) {
  // Consecutive notes with one replay index share an entry: notes (5,2), (5,7), (6,1) give
  // {5,[2,7]} and {6,[1]}.
  if (entries_.empty() || entries_.back().replayIndex != replayIndex)
    entries_.push_back({replayIndex, {}});
  entries_.back().glyphItemIndexes.push_back(glyphItemIndex);
}

bool HiddenGlyphTable::Contains(int glyphItemIndex, int replayIndex) const {
  const std::vector<int>* glyphs = GlyphsOf(replayIndex);
  return glyphs != nullptr && std::binary_search(glyphs->begin(), glyphs->end(), glyphItemIndex);
}

const std::vector<int>* HiddenGlyphTable::GlyphsOf(int replayIndex) const {
  // partition_point gives the first entry whose replay index is not below the one asked for, which
  // is correct only while entries stay in ascending replay index.
  const auto entry = std::partition_point(
      entries_.begin(), entries_.end(),
      [replayIndex](const Entry& e) { return e.replayIndex < replayIndex; });
  if (entry == entries_.end() || entry->replayIndex != replayIndex) return nullptr;
  return &entry->glyphItemIndexes;
}

void NoteHiddenGlyph(int glyphItemIndex) {
  CaptureState& state = GlobalCaptureState();
  state.hiddenGlyphs.Note(state.ReplayIndex, glyphItemIndex);
}

bool IsHiddenGlyph(int glyphItemIndex, int replayIndex) {
  return GlobalCaptureState().hiddenGlyphs.Contains(glyphItemIndex, replayIndex);
}

const std::vector<int>* HiddenGlyphsOf(int replayIndex) {
  return GlobalCaptureState().hiddenGlyphs.GlyphsOf(replayIndex);
}

bool IsGlyphMostlyClipped(int maskWidth, int maskHeight, int visibleWidth,
                          int visibleHeight) {
  // For a mask 10 wide, visible width 6 clips 4 > 3, so the glyph is hidden. Visible width 7 clips
  // exactly 3, which is not enough, so the height decides.
  if (maskWidth - visibleWidth > 0.3 * maskWidth) return true;
  return maskHeight - visibleHeight > 0.4 * maskHeight;
}

}  // namespace capture
