/*
 * Keeps one slide's relationship list and the state of its spilling. WriteLinkClick resolves a
 * link into a numbered relationship plus click markup. SlideRelationshipsXml later turns the same
 * list into the relationships part, and JumpOrdinal reads page-link targets back. SpillTo must
 * come before Spill and SpillRest do anything; after a sink failure, markup stays in the buffer.
 */
#include "export/rtf_presentation/pptx_slide_state.h"

#include "export/rtf_presentation/pptx_presentation_parts.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/link_targets.h"
#include "model/text_routines.h"

namespace pptx {

int SlideState::AddRelationship(int kind, std::u16string target) {
  relationships_.push_back({kind, std::move(target)});
  // rId1 is the layout, so the first entry returns 2: size 1 plus 1.
  return static_cast<int>(relationships_.size()) + 1;
}

void SlideState::SpillTo(std::string& buffer, Sink sink) {
  spillBuffer_ = &buffer;
  sink_ = std::move(sink);
  // A new buffer and sink start with no failure recorded.
  sinkFailed_ = false;
}

void SlideState::Spill(std::string& out) {
  if (&out != spillBuffer_ || out.size() < kSpillBytes || sinkFailed_) return;
  // Only whole multiples go out: with 2.5 x kSpillBytes held, 2 x kSpillBytes are sent and the
  // half block is moved to the start.
  const std::size_t whole = out.size() - out.size() % kSpillBytes;
  if (!sink_(std::string_view(out).substr(0, whole))) {
    // On failure `out` is left untouched, so no bytes are lost from it.
    sinkFailed_ = true;
    return;
  }
  out.erase(0, whole);
}

bool SlideState::SpillRest() {
  // Returns false when SpillTo was never called or an earlier spill failed.
  if (spillBuffer_ == nullptr || sinkFailed_ || !sink_(*spillBuffer_)) return false;
  spillBuffer_->clear();
  return true;
}

bool SlideState::WriteLinkClick(std::string& out, int kind, std::u16string_view target) {
  if (kind == kPageLink) {
    // The relationship stores the slide ordinal in decimal, not the link's own target, so
    // JumpOrdinal can read it back.
    const int ordinal = docx::OrdinalOfPageLink(document_.pageNumbers, target);
    if (ordinal == 0) return false;
    out += SlideJumpClick(AddRelationship(kPageLink, IntToText(ordinal)));
    return true;
  }
  auto address = docx::ExternalLinkTarget(kind, target);
  // An empty result means the kind or address is not written, and no relationship is added.
  if (!address) return false;
  out += "<a:hlinkClick r:id=\"rId";
  AppendDecimal(out, AddRelationship(kind, std::move(*address)));
  out += "\"/>";
  return true;
}

int JumpOrdinal(const docx::PackageRelationship& entry) {
  if (entry.kind != kPageLink || entry.target.empty()) return 0;
  int ordinal = 0;
  for (char16_t c : entry.target) {
    // Any non-digit gives 0. The cap is checked before multiplying, so the largest value reached,
    // 1000000009, still fits in an int.
    if (c < u'0' || c > u'9' || ordinal > 100000000) return 0;
    ordinal = ordinal * 10 + (c - u'0');
  }
  return ordinal;
}

std::u16string SlideRelationshipId(int number) { return u"rId" + IntToText(number); }

std::string SlideJumpClick(int number) {
  std::string click = "<a:hlinkClick r:id=\"rId";
  AppendDecimal(click, number);
  click += "\" action=\"ppaction://hlinksldjump\"/>";
  return click;
}

std::u16string SlideRelationshipsXml(const std::vector<docx::PackageRelationship>& relationships,
                                     const std::vector<bool>& slideWritten) {
  std::u16string text =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
      u"\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  text += RelationshipEntry(u"rId1", u"slideLayout", u"../slideLayouts/slideLayout1.xml");
  for (std::size_t k = 0; k < relationships.size(); ++k) {
    // Entry k, counted from 0, is rId(k + 2), matching the numbers AddRelationship returned.
    const std::u16string id = SlideRelationshipId(static_cast<int>(k) + 2);
    const docx::PackageRelationship& entry = relationships[k];
    switch (entry.kind) {
      case docx::kPictureRelationship:
        text += RelationshipEntry(id, u"image", u"../media/" + EscapeXmlText(entry.target) + u".jpeg");
        break;
      case kWebLink:
      case kMailLink:
        // Web and mail addresses are written as external targets.
        text += RelationshipEntry(id, u"hyperlink", EscapeXmlText(entry.target), true);
        break;
      case kPageLink: {
        const int ordinal = JumpOrdinal(entry);
        // A skipped page link leaves a gap in the ids, because later entries keep their numbers.
        // For example, with a picture at rId2 and an unwritten jump at rId3, rId4 is still the
        // next entry.
        if (ordinal >= 1 && static_cast<std::size_t>(ordinal) <= slideWritten.size() &&
            slideWritten[static_cast<std::size_t>(ordinal) - 1]) {
          text += RelationshipEntry(id, u"slide", u"slide" + entry.target + u".xml");
        }
        break;
      }
      // Unknown kinds write nothing but still use up their number.
      default:
        break;
    }
  }
  text += u"\n</Relationships>";
  return text;
}

}  // namespace pptx
