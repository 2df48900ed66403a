#pragma once
// A small reader and editor of XML documents: one parsed document, nodes
// handed out by value (each keeps its document alive), children found by
// their local name, node text read and written.
//
// Documents come from outside (the update manifest): a document type
// declaration is refused outright, so no entity is ever defined or expanded
// and nothing is fetched; only the five predefined entities and character
// references are read.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace JWXml {

class CXmlNode {
 public:
  CXmlNode() = default;

  bool IsEmpty() const { return !node_; }

  // The first child element whose local name (the name without its prefix)
  // is exactly `name`. With `create` set, a missing child is appended as a
  // new empty element and returned. Empty when nothing is found or made.
  CXmlNode GetChild(std::u16string_view name, bool create) const;

  // The text of the node and all its descendants, joined in document order.
  // False for an empty node.
  bool GetText(std::u16string& text) const;

  // Replaces the node's content by `text`; false for an empty node.
  bool SetText(std::u16string_view text);

  // The node's text; when it is empty and `fallback` is given, the fallback,
  // which is also written into the node.
  std::u16string GetTextOr(const char16_t* fallback);

 private:
  friend class CXml;
  CXmlNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
      : document_(std::move(document)), node_(node) {}

  std::shared_ptr<pugi::xml_document> document_;
  pugi::xml_node node_;
};

class CXml {
 public:
  // Documents larger than this are refused unread.
  static constexpr std::size_t kMaxDocumentBytes = 4 << 20;

  // Starts a fresh, empty document.
  bool Create();

  // Parses a file; false when it is missing, too large, not well-formed, or
  // declares a document type.
  bool Load(const std::filesystem::path& path);

  // Parses `bytes` as Load parses a file's contents.
  bool LoadBytes(std::string_view bytes);

  // The document element; empty when there is none.
  CXmlNode GetRoot() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::shared_ptr<pugi::xml_document> document_;
  std::filesystem::path path_;
};

}  // namespace JWXml
