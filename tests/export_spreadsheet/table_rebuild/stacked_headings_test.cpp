// Export B reads the lines of a header cell set to the bottom of an unruled
// header as one cell in the header's last row, where they share an
// alignment and stand as close as the lines of a cell; a group heading, a
// title set apart, a line out of alignment or one parted by a rule stays a
// row of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "support/model/graphics_builder.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using nsPDFData::CTextPage;
using testsupport::PageModelBuilder;
using testsupport::StrokeGroup;
using namespace sheetmill_test;

namespace {

class StackedHeadingsTest : public ExportBStateTest {};

// A listing of licences: five columns under a header whose last row
// (y 51) holds every heading, with "LICENSE" left-aligned over "NUMBER"
// and a line over "ADDRESS" (240-281, centre 260.5) given by the case,
// both a point above their last lines, as the lines of a cell are set;
// three records of figures and names below.
void AddListing(PageModelBuilder& builder, const WordAt& overAddress, float overAddressY) {
  AddLine(builder, 40, 10, {{"LICENSE", 40, 36}});
  AddLine(builder, overAddressY, 10, {overAddress});
  AddLine(builder, 51, 10,
          {{"NUMBER", 40, 37}, {"TYPE", 100, 22}, {"NAME", 150, 26}, {"ADDRESS", 240, 41},
           {"ZIP", 320, 16}});
  const std::vector<std::string> names = {"ALLEGIANT", "AMERICAN", "DELTA"};
  for (size_t i = 0; i < names.size(); ++i) {
    const float y = 62 + 11 * static_cast<float>(i);
    const std::string n = std::to_string(i);
    AddLine(builder, y, 10,
            {{"64876" + n, 40, 28},
             {"AAA", 100, 18},
             {names[i], 150, 46},
             {"TERMINAL", 240, 40},
             {"7315" + n, 320, 25}});
  }
}

TEST_F(StackedHeadingsTest, AlignedLinesOverTheLastHeadingRowJoinIt) {
  struct Case {
    const char* name;
    WordAt overAddress;
  };
  for (const Case& c : {Case{"left edges", {"PREMISE", 240, 38}},
                        Case{"centres", {"PREMISES", 230, 61}},
                        Case{"right edges", {"THE", 260, 21}}}) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    AddListing(builder, c.overAddress, 40);
    CTable& table = BuildPageTable(builder);

    // One header row of whole headings over the records.
    EXPECT_EQ(PositionText(table, 1, 1), "LICENSE / NUMBER");
    EXPECT_EQ(PositionText(table, 1, 2), "TYPE");
    EXPECT_EQ(PositionText(table, 1, 4), c.overAddress.text + " / ADDRESS");
    EXPECT_EQ(PositionText(table, 1, 5), "ZIP");
    EXPECT_EQ(PositionText(table, 2, 1), "648760");
    EXPECT_EQ(PositionText(table, 4, 4), "TERMINAL");
    ExpectWellFormedTable(table, 4, 5, 20);
  }
}

TEST_F(StackedHeadingsTest, LinesThatAreNoLinesOfTheHeadingUnderThemStayApart) {
  struct Case {
    const char* name;
    WordAt overAddress;
    float y;
    bool ruled;  // a rule runs between the line and "ADDRESS"
  };
  for (const Case& c : {Case{"group heading over two columns", {"LOCATION", 250, 90}, 40, false},
                        Case{"out of alignment", {"PREMISE", 252, 38}, 40, false},
                        Case{"set apart as a title", {"PREMISE", 240, 38}, 25, false},
                        Case{"parted by a rule", {"PREMISE", 240, 38}, 40, true}}) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    AddListing(builder, c.overAddress, c.y);
    CTextPage& page = Keep(builder);
    if (c.ruled) page.graphicGroups.push_back(StrokeGroup({230, 50.5f}, {290, 50.5f}, 0.5f));
    CTable& table = BuildPageTable(page);

    const Placed address = PlaceOf(table, "ADDRESS");
    ASSERT_NE(address, Placed{});
    EXPECT_EQ(PlaceOf(table, "TYPE").row, address.row);
    EXPECT_LT(PlaceOf(table, c.overAddress.text).row, address.row);
    // The records keep their rows under the headings.
    EXPECT_EQ(PositionText(table, address.row + 1, address.column), "TERMINAL");
  }
}

// Lines stacked like a heading's but not over a header: the wrapped value
// of a record in the middle of a table (records of as many pieces stand
// above), and a listing's lines beside a rendered table, stacked over the
// first column alone. Each stays a cell of its own.
TEST_F(StackedHeadingsTest, StackedLinesBelowRecordsOrOverTheFirstColumnAloneStayRows) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, std::vector<WordAt>>> lines;
    std::vector<std::string> apart;  // texts each a cell of its own
  };
  for (const Case& c :
       {Case{"a wrapped value under records",
             {{40, {{"alpha", 40, 30}, {"Switch", 150, 30}, {"false", 220, 24}}},
              {51, {{"beta", 40, 24}, {"Literal", 150, 32}, {"<=>", 220, 20}}},
              {62, {{"approx", 220, 34}}},
              {73, {{"gamma", 40, 34}, {"Literal", 150, 32}, {"markers", 220, 36}}},
              {84, {{"delta", 40, 28}, {"Literal", 150, 32}, {"0123", 220, 22}}},
              {95, {{"epsilon", 40, 36}, {"Switch", 150, 30}, {"45", 220, 12}}}},
             {"approx", "markers"}},
        Case{"a listing beside a table",
             {{40, {{"begin", 40, 30}}},
              {51, {{"a&b&c", 40, 30}, {"a", 150, 6}, {"b", 200, 6}, {"c", 250, 6}}},
              {62, {{"1&2&3", 40, 30}, {"1", 150, 6}, {"2", 200, 6}, {"3", 250, 6}}},
              {73, {{"4&5&6", 40, 30}, {"4", 150, 6}, {"5", 200, 6}, {"6", 250, 6}}}},
             {"begin", "a&b&c"}}}) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    for (const auto& [y, words] : c.lines) AddLine(builder, y, 10, words);
    CTable& table = BuildPageTable(builder);

    for (const std::string& text : c.apart) EXPECT_NE(PlaceOf(table, text), Placed{}) << text;
  }
}

// A heading of one line set at the top of a taller header, with nothing
// under it, comes into the header's last row beside the stacked headings
// and the headings of one line set to the bottom ("Share").
TEST_F(StackedHeadingsTest, AHeadingWithNothingUnderItComesIntoTheLastRow) {
  PageModelBuilder builder;
  AddLine(builder, 40, 10, {{"Region", 40, 30}, {"Resident", 120, 38}, {"Median", 200, 32}});
  AddLine(builder, 51, 10, {{"population", 120, 48}, {"income", 200, 30}, {"Share", 280, 26}});
  AddLine(builder, 62, 10,
          {{"Islands", 40, 34}, {"3,238,338", 120, 44}, {"40,262", 200, 30}, {"3.1%", 280, 20}});
  AddLine(builder, 73, 10,
          {{"Wales", 40, 28}, {"3,218,359", 120, 44}, {"59,203", 200, 30}, {"1.9%", 280, 20}});
  CTable& table = BuildPageTable(builder);

  EXPECT_EQ(PositionText(table, 1, 1), "Region");
  EXPECT_EQ(PositionText(table, 1, 2), "Resident / population");
  EXPECT_EQ(PositionText(table, 1, 3), "Median / income");
  EXPECT_EQ(PositionText(table, 1, 4), "Share");
  EXPECT_EQ(PositionText(table, 2, 1), "Islands");
  ExpectWellFormedTable(table, 3, 4, 12);
}

}  // namespace
