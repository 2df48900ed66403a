#include "export/rtf_presentation/rtf_document.h"

#include <cmath>

#include "platform/files.h"

namespace rtf {

namespace {

constexpr std::string_view kHeader = "{\\rtf1\\ansi\\ansicpg936 ";
constexpr std::string_view kStylesheet =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}"
    "{\\s1\\sbasedon0\\sqformat\\spriority1 Body Text}"
    "{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}"
    "{\\s3\\sbasedon0\\sqformat\\spriority1 Table Paragraph}}";

double Component(bool fractions, double value) {
  if (std::isnan(value)) return 0;
  return fractions ? value * 255 : value;
}

}  // namespace

ListPosition CRtfDocument::FindOrAddPageSize(float width, float height) {
  for (std::size_t i = 0; i < pageSizes_.size(); ++i) {
    if (pageSizes_[i].width == width && pageSizes_[i].height == height) {
      return {static_cast<int>(i), true};
    }
  }
  pageSizes_.push_back({width, height});
  return {static_cast<int>(pageSizes_.size()) - 1, false};
}

ListPosition CRtfDocument::FindOrAddColor(bool fractions, double red, double green, double blue) {
  const Rgb colour{Component(fractions, red), Component(fractions, green),
                   Component(fractions, blue)};
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const Rgb& entry = colors_[i];
    if (entry.red == colour.red && entry.green == colour.green && entry.blue == colour.blue) {
      return {static_cast<int>(i), true};
    }
  }
  colors_.push_back(colour);
  return {static_cast<int>(colors_.size()) - 1, false};
}

ListPosition CRtfDocument::FindOrAddFont(std::u16string_view name) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i] == name) return {static_cast<int>(i), true};
  }
  fonts_.emplace_back(name);
  return {static_cast<int>(fonts_.size()) - 1, false};
}

void CRtfDocument::AddFont(std::string_view entry) { fontEntries_ += entry; }

void CRtfDocument::AddColorEntry(std::string_view entry) {
  colorEntries_ += entry;
  colorsUsed_ = true;
}

std::string CRtfDocument::Assemble(bool withStylesheet) const {
  std::string text(kHeader);
  text += "{\\fonttbl ";
  text += fontEntries_;
  text += '}';
  if (withStylesheet) text += kStylesheet;
  // The colour table starts with the automatic colour (the empty entry).
  if (colorsUsed_) text += "{\\colortbl ;" + colorEntries_ + '}';
  text += settings_;
  text += body_;
  text += '}';
  return text;
}

bool CRtfDocument::Save(const std::filesystem::path& path, bool withStylesheet) const {
  return platform::WriteWholeFile(path, WithCrLf(Assemble(withStylesheet)));
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace rtf
