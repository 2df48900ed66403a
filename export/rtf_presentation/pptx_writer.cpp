#include "export/rtf_presentation/pptx_writer.h"

#include <algorithm>
#include <cmath>

#include "export/rtf_presentation/pptx_presentation_parts.h"
#include "export/rtf_presentation/pptx_slide.h"
#include "export/rtf_presentation/pptx_slide_links.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/resource_folder.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/shared_text_measure.h"
#include "platform/text_measure.h"
#include "platform/unicode.h"
#include "platform/zip_package.h"

namespace {

// The fixed name the package folder has inside its private folder.
constexpr std::string_view kPackageFolderName = "TempCreateDir";

// A slide is up to about 1.3 MB of markup for a dense page. Level 2 packs
// slides about 8 % smaller than zlib's fastest level in a fifth of its
// time; level 3 saves another 2 % in seven times as long.
constexpr platform::ZipCompression kPresentationCompression{.level = 2};

// A US Letter page, for a presentation to which no page came.
constexpr float kDefaultPageWidth = 612;
constexpr float kDefaultPageHeight = 792;

// The folders the generated parts go to; the template need not hold them.
bool CreatePartFolders(const std::filesystem::path& packageFolder) {
  for (const char* folder : {"ppt", "ppt/_rels", "ppt/slides", "ppt/slides/_rels", "ppt/media"}) {
    if (!platform::CreateFolder(packageFolder / folder)) return false;
  }
  return true;
}

// The larger of the two; a size that is not a finite number is ignored.
float Larger(float current, float candidate) {
  return std::isfinite(candidate) && candidate > current ? candidate : current;
}

// Erases every occurrence of `click`.
void EraseClicks(std::string& text, const std::string& click) {
  for (std::size_t at = text.find(click); at != std::string::npos; at = text.find(click, at)) {
    text.erase(at, click.size());
  }
}

}  // namespace

bool CPptxWriter::Begin(const std::filesystem::path& outputPath, std::vector<int> pageNumbers,
                        const std::filesystem::path& programFolder,
                        const std::filesystem::path& temporaryFolder) {
  Abandon();
  document_ = pptx::DocumentState{};
  document_.pageNumbers = std::move(pageNumbers);
  slides_.assign(document_.pageNumbers.size(), WrittenSlide{});
  outputPath_ = outputPath;
  thumbnailDone_ = false;
  slideWidth_ = 0;
  slideHeight_ = 0;
  // The text writers measure blanks through the shared measure.
  GetSharedTextMeasure().measure = MeasureText;

  privateFolder_ = platform::TempFolder::Create("sheetmill-pptx-", temporaryFolder);
  if (!privateFolder_) return false;
  document_.packageFolder = privateFolder_->path() / kPackageFolderName;
  package_ = platform::ZipPackage::Begin(outputPath_, kPresentationCompression);
  if (!package_ || !platform::CreateFolder(document_.packageFolder) ||
      !CopyResourceFolder(programFolder / pptx::kPptxTemplateFolder, document_.packageFolder) ||
      !CreatePartFolders(document_.packageFolder)) {
    Abandon();
    return false;
  }
  begun_ = true;
  return true;
}

bool CPptxWriter::AddPage(const nsPDFData::CTextPage& page, int ordinal) {
  if (!begun_ || ordinal < 1 || ordinal > pageCount()) return false;
  WrittenSlide& written = slides_[static_cast<std::size_t>(ordinal) - 1];
  if (written.written) return false;
  slideWidth_ = Larger(slideWidth_, page.box.width);
  slideHeight_ = Larger(slideHeight_, page.box.height);
  if (!thumbnailDone_) {
    if (!docx::CopyPageThumbnail(document_.packageFolder, page)) document_.failed = true;
    thumbnailDone_ = true;
  }

  pptx::SlideState slide(document_);
  // The slide is written into a buffer that keeps its room from page to
  // page and goes out a piece at a time as it fills: a dense page's slide
  // runs to a megabyte. It goes straight into the archive, unless it may
  // jump to a slide that could still fail to come: that one is kept as a
  // file of the package folder, for its jump to be taken out at the end.
  const auto produce = [&](const platform::ByteSink& sink) {
    slide.SpillTo(slideMarkup_, sink);
    pptx::WriteSlideXml(slideMarkup_, slide, page);
    return slide.SpillRest();
  };
  slideMarkup_.clear();
  const std::string part = pptx::SlidePart(ordinal);
  const bool filed = pptx::MayJumpToUnwrittenSlide(page, ordinal, document_.pageNumbers, SlidesWritten());
  const bool saved = filed ? platform::WriteWholeFileFrom(document_.packageFolder / part, produce)
                           : platform::WriteZipEntryFrom(package_->zip(), part, produce) == 0;
  if (!saved) document_.failed = true;
  written = {true, filed, slide.relationships()};
  return !document_.failed;
}

std::vector<bool> CPptxWriter::SlidesWritten() const {
  std::vector<bool> written;
  written.reserve(slides_.size());
  for (const WrittenSlide& slide : slides_) written.push_back(slide.written);
  return written;
}

bool CPptxWriter::DropLinksToMissingSlides(int ordinal) {
  const WrittenSlide& slide = slides_[static_cast<std::size_t>(ordinal) - 1];
  // A slide in the archive has no jump to a slide that could be missing.
  if (!slide.filed) return true;
  const auto& relationships = slide.relationships;
  std::vector<std::string> dangling;
  for (std::size_t k = 0; k < relationships.size(); ++k) {
    if (relationships[k].kind != kPageLink) continue;
    const int target = pptx::JumpOrdinal(relationships[k]);
    if (target >= 1 && target <= pageCount() && slides_[static_cast<std::size_t>(target) - 1].written)
      continue;
    dangling.push_back(pptx::SlideJumpClick(static_cast<int>(k) + 2));
  }
  if (dangling.empty()) return true;
  const std::filesystem::path part = document_.packageFolder / pptx::SlidePart(ordinal);
  std::string text;
  if (!platform::ReadWholeFile(part, text)) return false;
  for (const std::string& click : dangling) EraseClicks(text, click);
  return platform::WriteWholeFile(part, text);
}

bool CPptxWriter::Finish() {
  if (!begun_) return false;
  // The slide buffer's room goes back before the package is packed.
  slideMarkup_ = std::string();
  const std::vector<bool> slideWritten = SlidesWritten();
  std::vector<int> written;
  for (std::size_t i = 0; i < slides_.size(); ++i) {
    if (slideWritten[i]) written.push_back(static_cast<int>(i) + 1);
  }
  // The parts made here go into the archive from memory; the slides kept
  // as files, the pictures and the template parts follow from the package
  // folder.
  const auto addPart = [&](std::string_view name, std::u16string_view text) {
    return platform::AddZipEntryFromMemory(package_->zip(), name,
                                           platform::Utf16ToUtf8Lenient(text)) == 0;
  };
  bool ok = !document_.failed;
  for (int ordinal : written) {
    if (!ok) break;
    const auto& relationships = slides_[static_cast<std::size_t>(ordinal) - 1].relationships;
    ok = DropLinksToMissingSlides(ordinal) &&
         addPart(pptx::SlideRelationshipsPart(ordinal),
                 pptx::SlideRelationshipsXml(relationships, slideWritten));
  }
  const float width = written.empty() ? kDefaultPageWidth : slideWidth_;
  const float height = written.empty() ? kDefaultPageHeight : slideHeight_;
  ok = ok && addPart(pptx::kContentTypesPart, pptx::ContentTypesXml(written)) &&
       addPart(pptx::kPresentationRelationshipsPart, pptx::PresentationRelationshipsXml(written)) &&
       addPart(pptx::kPresentationPart,
               pptx::PresentationXml(written, Utf8ToWide(pptx::SlideSizeEmu(width)),
                                     Utf8ToWide(pptx::SlideSizeEmu(height)))) &&
       package_->Finish(document_.packageFolder) == 0;
  Abandon();
  return ok;
}

void CPptxWriter::Abandon() {
  package_.reset();
  privateFolder_.reset();
  begun_ = false;
  slides_.clear();
  slides_.shrink_to_fit();
  slideMarkup_ = std::string();
}
