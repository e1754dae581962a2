#ifndef VY_PARALLEL_XML_PARSER_H
#define VY_PARALLEL_XML_PARSER_H

#include <string>

// Streaming reading of the deployment schema file with libxml2's text
// reader, one document at a time.

// One item of the document: an element's start or end, a text, the end, an
// error of the XML itself, or a construct the reader refuses (an entity
// reference, since entities are never expanded).
struct XMLItem {
  enum Kind { START, END, TEXT, END_OF_DOCUMENT, ERROR, REFUSED };
  Kind kind = END_OF_DOCUMENT;
  std::string name;    // element name (START, END)
  std::string text;    // the text (TEXT) or the message (ERROR, REFUSED)
  bool empty = false;  // a self-closed element (START)
  int line = 0;        // line of the item in the file, when known
};

// Reads the document from fd, which it closes (also when it fails); false
// when no reader could be made.
bool openXMLDocument(int fd);
void closeXMLDocument();

// The next element start, element end or text that is not white space;
// comments, processing instructions and the document type are skipped.
// Malformed XML gives an ERROR item with libxml2's message.
XMLItem getNextItem();

// The name of the next element start or end, or the next text (white space
// skipped); empty at the end of the document or on an error.
std::string getNextNode();

// An attribute of the element just read; false when it is missing.
bool getAttributeValue(const std::string& name, std::string& value);
// The same, the empty text when it is missing.
std::string getAttributeValue(const std::string& name);

// True when every character is a blank, a tab or a newline (or there is none).
bool isSep(const unsigned char* text);

#endif
