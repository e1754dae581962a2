#include "xml_parser.h"

#include <unistd.h>

#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

namespace {

xmlTextReaderPtr reader = nullptr;
int reader_fd = -1;

// The first error libxml2 reports for the current document; it is collected
// here instead of being printed, so that the loader can name the file.
bool has_error = false;
std::string error_text;
int error_line = 0;

// Warnings are ignored, and later errors are dropped because they are often consequences of the
// first. Trailing line ends are stripped so the message can be embedded in a longer one.
void collectError(void*, xmlErrorPtr error) {
  if (error == nullptr || error->level < XML_ERR_ERROR || has_error)
    return;
  has_error = true;
  error_text = error->message != nullptr ? error->message : "unknown XML error";
  while (!error_text.empty() && (error_text.back() == '\n' || error_text.back() == '\r'))
    error_text.pop_back();
  error_line = error->line;
}

// Copies the characters, so the result stays valid after the reader moves on and reuses its own
// strings.
std::string text(const xmlChar* s) { return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

XMLItem errorItem(const std::string& message, int line) {
  XMLItem item;
  item.kind = XMLItem::ERROR;
  item.text = message;
  item.line = line;
  return item;
}

} // namespace

bool openXMLDocument(int fd) {
  closeXMLDocument();
  has_error = false;
  error_text.clear();
  error_line = 0;
  reader = xmlReaderForFd(fd, nullptr, nullptr, 0);
  if (reader == nullptr) {
    close(fd);
    return false;
  }
  reader_fd = fd;
  xmlTextReaderSetStructuredErrorHandler(reader, collectError, nullptr);
  // The schema needs no DTD: never load one nor expand entities.
  xmlTextReaderSetParserProp(reader, XML_PARSER_LOADDTD, 0);
  xmlTextReaderSetParserProp(reader, XML_PARSER_DEFAULTATTRS, 0);
  xmlTextReaderSetParserProp(reader, XML_PARSER_VALIDATE, 0);
  xmlTextReaderSetParserProp(reader, XML_PARSER_SUBST_ENTITIES, 0);
  return true;
}

void closeXMLDocument() {
  if (reader != nullptr)
    xmlFreeTextReader(reader);
  reader = nullptr;
  // The reader leaves its descriptor open.
  if (reader_fd >= 0)
    close(reader_fd);
  reader_fd = -1;
}

XMLItem getNextItem() {
  if (reader == nullptr)
    return errorItem("no document is open", 0);
  for (;;) {
    const int ret = xmlTextReaderRead(reader);
    // Checked before the return code, since the recorded error carries the better message and
    // line. The flag stays set until the next open, so every further call returns the same error.
    if (has_error)
      return errorItem(error_text, error_line);
    if (ret == 0)
      return XMLItem();
    if (ret < 0)
      return errorItem("the document cannot be read", xmlTextReaderGetParserLineNumber(reader));
    XMLItem item;
    // The node's own line where libxml2 knows it, else where the parser is.
    xmlNodePtr node = xmlTextReaderCurrentNode(reader);
    const long node_line = node != nullptr ? xmlGetLineNo(node) : -1;
    item.line = node_line > 0 ? static_cast<int>(node_line) : xmlTextReaderGetParserLineNumber(reader);
    switch (xmlTextReaderNodeType(reader)) {
    case XML_READER_TYPE_ELEMENT:
      item.kind = XMLItem::START;
      item.name = text(xmlTextReaderConstName(reader));
      // libxml2 reports no end element for a self-closed one, so a caller that tracks nesting must
      // use this flag instead of waiting for an END.
      item.empty = xmlTextReaderIsEmptyElement(reader) == 1;
      return item;
    case XML_READER_TYPE_END_ELEMENT:
      item.kind = XMLItem::END;
      item.name = text(xmlTextReaderConstName(reader));
      return item;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: {
      const xmlChar* value = xmlTextReaderConstValue(reader);
      // Indentation between elements arrives as text nodes; the continue goes on with the next
      // read of the outer loop.
      if (value == nullptr || isSep(value))
        continue;
      item.kind = XMLItem::TEXT;
      item.text = text(value);
      return item;
    }
    case XML_READER_TYPE_ENTITY_REFERENCE:
      item.kind = XMLItem::REFUSED;
      item.text = "entity reference &" + text(xmlTextReaderConstName(reader)) + "; (entities are not expanded)";
      return item;
    default:
      // Comments, processing instructions, the document type.
      continue;
    }
  }
}

// Drops the kind of the item: a start, an end and a text of the same spelling look alike, and an
// error or a refused entity looks like the end of the document. Callers that must tell them apart
// use getNextItem.
std::string getNextNode() {
  const XMLItem item = getNextItem();
  switch (item.kind) {
  case XMLItem::START:
  case XMLItem::END: return item.name;
  case XMLItem::TEXT: return item.text;
  default: return std::string();
  }
}

bool getAttributeValue(const std::string& name, std::string& value) {
  if (reader == nullptr)
    return false;
  // libxml2 returns an allocated copy, which is freed here once it has been converted. When the
  // attribute is missing, value is left untouched.
  xmlChar* v = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name.c_str()));
  if (v == nullptr)
    return false;
  value = text(v);
  xmlFree(v);
  return true;
}

std::string getAttributeValue(const std::string& name) {
  std::string value;
  getAttributeValue(name, value);
  return value;
}

bool isSep(const unsigned char* text) {
  if (text == nullptr)
    return true;
  for (; *text != '\0'; text++)
    if (*text != ' ' && *text != '\t' && *text != '\n')
      return false;
  return true;
}
