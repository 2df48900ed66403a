#include "export/rtf_presentation/pptx_writer.h"

#include <algorithm>
#include <cmath>

#include "export/rtf_presentation/pptx_presentation_parts.h"
#include "export/rtf_presentation/pptx_slide.h"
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
  if (!platform::CreateFolder(document_.packageFolder) ||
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
  // page and goes to the file a piece at a time as it fills: a dense page's
  // slide runs to a megabyte.
  slideMarkup_.clear();
  const bool saved = platform::WriteWholeFileFrom(
      document_.packageFolder / pptx::SlidePart(ordinal), [&](const platform::ByteSink& sink) {
        slide.SpillTo(slideMarkup_, sink);
        pptx::WriteSlideXml(slideMarkup_, slide, page);
        return slide.SpillRest();
      });
  if (!saved) document_.failed = true;
  written = {true, slide.relationships()};
  return !document_.failed;
}

bool CPptxWriter::DropLinksToMissingSlides(int ordinal) {
  const auto& relationships = slides_[static_cast<std::size_t>(ordinal) - 1].relationships;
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
  std::vector<int> written;
  std::vector<bool> slideWritten;
  for (std::size_t i = 0; i < slides_.size(); ++i) {
    slideWritten.push_back(slides_[i].written);
    if (slides_[i].written) written.push_back(static_cast<int>(i) + 1);
  }
  // The parts made here go into the archive from memory; the slides, the
  // pictures and the template parts follow from the package folder.
  std::optional<platform::ZipPackage> package;
  if (!document_.failed) package = platform::ZipPackage::Begin(outputPath_, kPresentationCompression);
  const auto addPart = [&](std::string_view name, std::u16string_view text) {
    return platform::AddZipEntryFromMemory(package->zip(), name,
                                           platform::Utf16ToUtf8Lenient(text)) == 0;
  };
  bool ok = package.has_value();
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
       package->Finish(document_.packageFolder) == 0;
  package.reset();
  Abandon();
  return ok;
}

void CPptxWriter::Abandon() {
  privateFolder_.reset();
  begun_ = false;
  slides_.clear();
  slides_.shrink_to_fit();
  slideMarkup_ = std::string();
}
