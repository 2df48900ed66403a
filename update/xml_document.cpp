/*
 * CXml owns a parsed document through a shared pointer, and each CXmlNode shares it, so nodes stay
 * usable after the CXml loads another document. LoadBytes parses into a fresh document and swaps
 * it in only after every check passes, so a failed load keeps the previous one. Text is held as
 * UTF-8 and converted to and from UTF-16 at each call.
 */
#include "update/xml_document.h"

#include "platform/files.h"
#include "platform/unicode.h"

namespace JWXml {

namespace {

// Drops everything up to the first colon, so "x:item" and "item" both match "item".
std::string_view LocalName(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void AppendText(pugi::xml_node node, std::string& text) {
  // Only text and CDATA nodes add characters; element children are searched recursively.
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    text += node.value();
    return;
  }
  for (pugi::xml_node child : node.children()) AppendText(child, text);
}

}  // namespace

CXmlNode CXmlNode::GetChild(std::u16string_view name, bool create) const {
  if (!node_) return {};
  const std::string wanted = platform::Utf16ToUtf8Lenient(name);
  for (pugi::xml_node child : node_.children()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == wanted) {
      return CXmlNode(document_, child);
    }
  }
  // An empty name is never created as an element, even with create set.
  if (!create || wanted.empty()) return {};
  pugi::xml_node parent = node_;  // a handle: the document is changed, not this node
  pugi::xml_node made = parent.append_child(wanted.c_str());
  return made ? CXmlNode(document_, made) : CXmlNode();
}

bool CXmlNode::GetText(std::u16string& text) const {
  text.clear();
  if (!node_) return false;
  std::string narrow;
  AppendText(node_, narrow);
  text = platform::Utf8ToUtf16Lenient(narrow);
  return true;
}

bool CXmlNode::SetText(std::u16string_view text) {
  if (!node_) return false;
  while (node_.first_child()) node_.remove_child(node_.first_child());
  // Empty text leaves the node childless, which GetText reads back as the empty string.
  if (text.empty()) return true;
  return node_.append_child(pugi::node_pcdata).set_value(platform::Utf16ToUtf8Lenient(text).c_str());
}

std::u16string CXmlNode::GetTextOr(const char16_t* fallback) {
  std::u16string text;
  GetText(text);
  // An empty result triggers the fallback whether the text is absent or set to "". Writing it back
  // makes later reads see it.
  if (text.empty() && fallback != nullptr) {
    text = fallback;
    SetText(text);
  }
  return text;
}

bool CXml::Create() {
  document_ = std::make_shared<pugi::xml_document>();
  path_.clear();
  return true;
}

bool CXml::Load(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A size error, such as a missing file, fails before anything is read.
  if (ec || size > kMaxDocumentBytes) return false;
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes) || !LoadBytes(bytes)) return false;
  path_ = path;
  return true;
}

bool CXml::LoadBytes(std::string_view bytes) {
  if (bytes.size() > kMaxDocumentBytes) return false;
  auto document = std::make_shared<pugi::xml_document>();
  // The document type is parsed only to be seen and refused.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  if (!document->load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto)) return false;
  for (pugi::xml_node child : document->children()) {
    if (child.type() == pugi::node_doctype) return false;
  }
  document_ = std::move(document);
  // Load sets path_ itself after this returns, so only file loads keep a path.
  path_.clear();
  return true;
}

CXmlNode CXml::GetRoot() const {
  if (!document_) return {};
  const pugi::xml_node root = document_->document_element();
  return root ? CXmlNode(document_, root) : CXmlNode();
}

}  // namespace JWXml
