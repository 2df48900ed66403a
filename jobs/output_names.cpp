/*
 * Maps output type codes to their name, extension and folder kind through one table indexed by
 * code minus one, and builds output names from a source name. NumberedOutputPath forms one
 * candidate. ChooseOutputPath asks it for counter 0, 1, 2, ... and checks each on disk until one
 * does not exist. Unknown codes give an empty name and extension and count as non-folder outputs.
 */
#include "jobs/output_names.h"

#include <array>

#include "model/output_types.h"
#include "model/text_routines.h"
#include "platform/files.h"

namespace {

// One table row: the type's name, its extension (empty for folder outputs), and whether the output
// is a folder of files.
struct OutputTypeEntry {
  std::u16string_view name;
  std::u16string_view extension;
  bool folder;
};

// Indexed by output type code - 1.
constexpr std::array<OutputTypeEntry, 10> kOutputTypes = {{
    {u"docx", u".docx", false},
    {u"pptx", u".pptx", false},
    {u"xlsx", u".xlsx", false},
    {u"csv", u"", true},
    {u"txt", u".txt", false},
    {u"epub", u".epub", false},
    {u"Html", u"", true},
    {u"image", u"", true},
    {u"rtf", u".rtf", false},
    {u"doc", u".doc", false},
}};

const OutputTypeEntry* Entry(int outputType) {
  // Codes outside the range give null, so the index code - 1 stays within the ten rows.
  if (outputType < kOutputDocx || outputType > kOutputDoc) return nullptr;
  return &kOutputTypes[outputType - 1];
}

bool EndsWithPdf(std::u16string_view name) {
  // Names shorter than four units cannot end in ".pdf", and this check also keeps substr in range.
  if (name.size() < 4) return false;
  const std::u16string_view tail = name.substr(name.size() - 4);
  const auto lower = [](char16_t c) {
    // Only ASCII capitals are lowered, which is all that matching ".pdf" needs.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  };
  return tail[0] == u'.' && lower(tail[1]) == u'p' && lower(tail[2]) == u'd' && lower(tail[3]) == u'f';
}

}  // namespace

std::u16string_view OutputTypeName(int outputType) {
  const OutputTypeEntry* entry = Entry(outputType);
  return entry ? entry->name : std::u16string_view();
}

std::u16string_view OutputTypeExtension(int outputType) {
  const OutputTypeEntry* entry = Entry(outputType);
  return entry ? entry->extension : std::u16string_view();
}

bool IsFolderOutput(int outputType) {
  const OutputTypeEntry* entry = Entry(outputType);
  return entry != nullptr && entry->folder;
}

std::filesystem::path NumberedOutputPath(const std::filesystem::path& folder,
                                         std::u16string_view sourceName, int outputType,
                                         int counter) {
  const std::u16string_view stem =
      EndsWithPdf(sourceName) ? sourceName.substr(0, sourceName.size() - 4) : sourceName;
  std::u16string name(stem);
  // Counter 0 adds nothing. For example, stem "report" with counter 2 and type xlsx gives
  // "report(2).xlsx".
  if (counter > 0) name += u"(" + IntToText(counter) + u")";
  name += OutputTypeExtension(outputType);
  return folder / PathFromWide(name);
}

std::filesystem::path ChooseOutputPath(const std::filesystem::path& folder,
                                       std::u16string_view sourceName, int outputType) {
  std::filesystem::path candidate = NumberedOutputPath(folder, sourceName, outputType, 0);
  // The loop stops at the first counter whose path does not exist, and counter 1 is the first
  // numbered try.
  for (int counter = 1; platform::PathExists(candidate); ++counter)
    candidate = NumberedOutputPath(folder, sourceName, outputType, counter);
  return candidate;
}
