/*
 * Builds an XLSX writer that keeps its sheet in memory, and reads the XML it makes back with a
 * small string scanner. Elements walks a string for each element of one tag name, and Attribute
 * takes a quoted value out of a start tag. RowsOf, SharedStringTexts and CellStyleXml shape what
 * those two find into the structs of the header.
 */
#include "export_spreadsheet/export_a/checks.h"

#include "model/text_routines.h"
#include "support/fake_measure.h"

namespace sheetmill_test {

std::unique_ptr<CXlsxBorderExport> InMemoryXlsxWriter(bool keepFormatting, bool textRows) {
  auto writer = std::make_unique<CXlsxBorderExport>();
  writer->packageWriter = std::make_unique<XlsxPackageWriter>("", 1, true);
  // Both measures get the fake, so every width the writer takes comes from it.
  writer->runSettings.measure = testsupport::FakeMeasureText;
  writer->measure = testsupport::FakeMeasureText;
  writer->keepFormatting = keepFormatting;
  writer->textRows = textRows;
  writer->pageCount = 1;
  return writer;
}

namespace {

// The value of attribute `name` in an element's start tag, "" when absent.
std::string Attribute(const std::string& tag, const std::string& name) {
  // The leading blank keeps a name from matching the tail of a longer one. In ` r="3"
  // spans="1:2"`, the name "r" finds ` r="` and gives "3". If the closing quote is missing, the
  // rest of the tag comes back.
  const std::string opening = " " + name + "=\"";
  const size_t at = tag.find(opening);
  if (at == std::string::npos) return {};
  const size_t begin = at + opening.size();
  return tag.substr(begin, tag.find('"', begin) - begin);
}

// The elements <tag ...>...</tag> or <tag .../> in `xml`, in order: each
// its start tag (without "<tag" and the closing ">" or "/>") and content.
struct Element {
  std::string attributes;
  std::string content;
};

std::vector<Element> Elements(const std::string& xml, const std::string& tag) {
  std::vector<Element> elements;
  const std::string opening = "<" + tag;
  const std::string closing = "</" + tag + ">";
  size_t at = 0;
  while ((at = xml.find(opening, at)) != std::string::npos) {
    const size_t afterName = at + opening.size();
    const char next = afterName < xml.size() ? xml[afterName] : '\0';
    if (next != ' ' && next != '>' && next != '/') {  // a longer name, such as <cols
      at = afterName;
      continue;
    }
    const size_t end = xml.find('>', afterName);
    if (end == std::string::npos) break;
    Element element;
    // A start tag ending in "/>" has no content and no closing tag, and its attributes stop before
    // the slash.
    const bool empty = xml[end - 1] == '/';
    element.attributes = xml.substr(afterName, (empty ? end - 1 : end) - afterName);
    at = end + 1;
    if (!empty) {
      const size_t close = xml.find(closing, at);
      // An unclosed element ends the scan: it and everything after it are dropped.
      if (close == std::string::npos) break;
      element.content = xml.substr(at, close - at);
      at = close + closing.size();
    }
    elements.push_back(element);
  }
  return elements;
}

}  // namespace

std::vector<RowSeen> RowsOf(const std::string& rowsXml) {
  std::vector<RowSeen> rows;
  for (const Element& row : Elements(rowsXml, "row")) {
    RowSeen seen;
    // Every row needs r and every cell needs s, since std::stoi throws std::invalid_argument on
    // the "" that Attribute gives when one is absent.
    seen.number = std::stoi(Attribute(row.attributes, "r"));
    seen.spans = Attribute(row.attributes, "spans");
    seen.height = Attribute(row.attributes, "ht");
    for (const Element& cell : Elements(row.content, "c")) {
      CellSeen c;
      c.reference = Attribute(cell.attributes, "r");
      c.style = std::stoi(Attribute(cell.attributes, "s"));
      c.type = Attribute(cell.attributes, "t");
      const std::vector<Element> values = Elements(cell.content, "v");
      // Only the first value counts; a cell without one keeps "".
      if (!values.empty()) c.value = values.front().content;
      seen.cells.push_back(c);
    }
    rows.push_back(seen);
  }
  return rows;
}

std::vector<std::string> SharedStringTexts(const std::string& items) {
  std::vector<std::string> texts;
  for (const Element& item : Elements(items, "si")) {
    std::string text;
    for (const Element& t : Elements(item.content, "t")) text += t.content;
    texts.push_back(text);
  }
  return texts;
}

testsupport::WordSpec WordSpecAt(const std::string& text, float x, float y) {
  testsupport::WordSpec spec;
  spec.text = text;
  // Five points per UTF-8 byte: "Straße" has 7 bytes, so it is 35 points wide.
  spec.box = {x, y, 5.0f * static_cast<float>(text.size()), 10};
  return spec;
}

CellBorders AllSides(double red, double green, double blue, float width, int dash) {
  CellBorders borders;
  for (RgbaBytes* colour :
       {&borders.leftColour, &borders.rightColour, &borders.topColour, &borders.bottomColour}) {
    *colour = ToRgbaBytes(RgbaColour{red, green, blue, 255});
  }
  borders.leftDash = borders.rightDash = borders.topDash = borders.bottomDash = dash;
  borders.leftWidth = borders.rightWidth = borders.topWidth = borders.bottomWidth = width;
  return borders;
}

}  // namespace sheetmill_test

namespace sheetmill_test {

std::string CellStyleXml(const XlsxStylesA& styles, int style) {
  const std::string body = WideToUtf8(styles.StylesBodyA());
  // Only the first cellXfs list is read, and a style outside it gives "".
  const std::vector<Element> lists = Elements(body, "cellXfs");
  if (lists.empty()) return {};
  const std::vector<Element> xfs = Elements(lists.front().content, "xf");
  if (style < 0 || static_cast<size_t>(style) >= xfs.size()) return {};
  // Rebuilt as a whole element, so a self-closing xf comes back as "<xf ...></xf>" with no
  // content.
  return "<xf" + xfs[static_cast<size_t>(style)].attributes + ">" +
         xfs[static_cast<size_t>(style)].content + "</xf>";
}

}  // namespace sheetmill_test
