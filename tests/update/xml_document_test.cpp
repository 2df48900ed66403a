/*
 * Tests the XML document wrapper. It finds children by local name, reads their text and creates
 * missing children. It must refuse documents that carry a document type declaration or are broken.
 * Each test loads bytes or a file into a CXml, takes its root and inspects children through
 * GetChild and GetText.
 */
#include "update/xml_document.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/unicode.h"
#include "support/temp_folder_test.h"

namespace {

using XmlDocumentTest = testsupport::TempFolderTest;

// GetText fills an out parameter; returning it lets each case compare in one line.
std::u16string TextOf(const JWXml::CXmlNode& node) {
  std::u16string text;
  node.GetText(text);
  return text;
}

TEST_F(XmlDocumentTest, ChildrenAreFoundByLocalNameAndText) {
  const std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<m:root xmlns:m=\"urn:m\" xmlns=\"urn:d\">\n"
      "  <m:Version>1.<b>2</b>.3</m:Version>\n"
      "  <Product>Sheet &amp; Co &#x4E2D;</Product>\n"
      "  <new1>first</new1><new1>second</new1>\n"
      "  <Empty/>\n"
      "</m:root>\n";
  JWXml::CXml document;
  ASSERT_TRUE(document.LoadBytes(xml));
  JWXml::CXmlNode root = document.GetRoot();
  ASSERT_FALSE(root.IsEmpty());

  struct Case {
    const char16_t* name;
    const char16_t* text;  // null: no such child
  };
  // Children match by local name, case-sensitively, whatever their prefix or namespace. Their text
  // joins that of all descendants with entities decoded. An empty element is found and has empty
  // text, unlike a missing one.
  const Case cases[] = {
      {u"Version", u"1.2.3"},            // prefixed, text of descendants joined
      {u"Product", u"Sheet & Co \u4E2D"},  // default namespace, predefined entities
      {u"new1", u"first"},               // the first of several
      {u"Empty", u""},
      {u"version", nullptr},             // names match case and all
      {u"it's", nullptr},
  };
  for (const auto& c : cases) {
    const JWXml::CXmlNode child = root.GetChild(c.name, false);
    EXPECT_EQ(child.IsEmpty(), c.text == nullptr) << platform::Utf16ToUtf8Lenient(c.name);
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf(child), c.text);
    }
  }
}

TEST_F(XmlDocumentTest, CreateFlagAppendsAnEmptyChildAndTextOrFillsIt) {
  JWXml::CXml document;
  ASSERT_TRUE(document.LoadBytes("<root><a>x</a></root>"));
  JWXml::CXmlNode root = document.GetRoot();
  JWXml::CXmlNode made = root.GetChild(u"it's", true);
  ASSERT_FALSE(made.IsEmpty());
  EXPECT_EQ(TextOf(made), u"");
  EXPECT_FALSE(root.GetChild(u"it's", false).IsEmpty());

  // A null fallback reads the empty text and leaves the node as it is. A non-null fallback on an
  // empty node is returned and also written into it, as the next read shows.
  EXPECT_EQ(made.GetTextOr(nullptr), u"");
  EXPECT_EQ(TextOf(made), u"");
  EXPECT_EQ(made.GetTextOr(u"fallback"), u"fallback");
  EXPECT_EQ(TextOf(root.GetChild(u"it's", false)), u"fallback");
  // With the create flag on an existing child, that child is returned and its own text wins over
  // the fallback.
  EXPECT_EQ(root.GetChild(u"a", true).GetTextOr(u"other"), u"x");
}

TEST_F(XmlDocumentTest, RefusesDocumentTypesAndBrokenOrMissingFiles) {
  const std::filesystem::path secret = dir() / "secret.txt";
  ASSERT_TRUE(platform::WriteWholeFile(secret, "SECRET"));
  // Every document type declaration is refused, whether it names a local file as an entity, nests
  // entities or points at an external DTD; so are an unclosed element and empty input.
  const std::string hostile[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.string() + "\">]><r><a>&x;</a></r>",
      "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;</r>",
      "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/dtd\"><r/>",
      "<r><unclosed></r>",
      "",
  };
  for (const auto& bytes : hostile) {
    JWXml::CXml document;
    EXPECT_FALSE(document.LoadBytes(bytes)) << bytes;
    EXPECT_TRUE(document.GetRoot().IsEmpty());
  }
  // An entity that is not declared is kept as the text it is.
  JWXml::CXml plain;
  ASSERT_TRUE(plain.LoadBytes("<r><a>&x;</a></r>"));
  EXPECT_EQ(TextOf(plain.GetRoot().GetChild(u"a", false)), u"&x;");

  JWXml::CXml from_file;
  EXPECT_FALSE(from_file.Load(dir() / "missing.xml"));
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "m.xml", "<r><v>7</v></r>"));
  ASSERT_TRUE(from_file.Load(dir() / "m.xml"));
  EXPECT_EQ(from_file.path(), dir() / "m.xml");
  EXPECT_EQ(TextOf(from_file.GetRoot().GetChild(u"v", false)), u"7");
}

}  // namespace
