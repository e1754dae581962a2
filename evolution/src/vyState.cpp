#include "vyState.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "utils/vyRegularFile.h"
#include "vyObject.h"

namespace {
const char sectionStart[] = "\\section{";
// The last line of every state file, after the last value.
const char endLine[] = "\\end{state}\n";
}

vyState::~vyState() {
  for (vyPersistent* p : owned) delete p;
}

void vyState::registerObject(vyPersistent& object) { registered.push_back(&object); }

std::string vyState::sectionName(const vyPersistent& object) {
  if (const vyObject* o = dynamic_cast<const vyObject*>(&object)) return o->className();
  return "vyPersistent";
}

void vyState::save(std::ostream& os) const {
  for (const vyPersistent* p : registered) {
    os << sectionStart << sectionName(*p) << "}\n";
    p->printOn(os);
    os << "\n";
  }
  os << endLine;
}

bool vyState::save(const std::string& file, bool durable) const {
  std::string why;
  if (vyReplaceFile(file, [this](std::ostream& os) { save(os); }, durable, why)) return true;
  std::cerr << "vyState: could not save the state to " << file << " (" << why << ")" << std::endl;
  return false;
}

vyState::Shape vyState::shapeOf(const std::string& head, const std::string& tail) {
  if (head.compare(0, sizeof(sectionStart) - 1, sectionStart) != 0) return noState;
  const std::size_t endSize = sizeof(endLine) - 1;
  const bool ends = tail.size() >= endSize && tail.compare(tail.size() - endSize, endSize, endLine) == 0 &&
                    (tail.size() == endSize || tail[tail.size() - endSize - 1] == '\n');
  return ends ? whole : cut;
}

void vyState::load(const std::string& file) {
  std::string why;
  // A FIFO would block the run and a device feed it without end.
  const std::unique_ptr<vyFdIStream> input = vyRegularInput(file, why);
  if (!input) {
    throw std::runtime_error("vyState: could not open state file " + file + vyNotRegularNote(why));
  }
  std::istream& is = *input;
  // A saved state starts with its first section: anything else is refused
  // before it is read whole.
  std::string text(sizeof(sectionStart) - 1, '\0');
  if (!is.read(&text[0], static_cast<std::streamsize>(text.size())) || shapeOf(text, text) == noState) {
    if (is.bad()) throw std::runtime_error("vyState: error reading state file " + file);
    throw std::runtime_error("vyState: no saved state in " + file);
  }
  text.append(std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>());
  if (is.bad()) throw std::runtime_error("vyState: error reading state file " + file);
  const bool complete = shapeOf(text, text) == whole;
  if (complete) text.resize(text.size() - (sizeof(endLine) - 1));

  // Sections by name, in file order; a name may appear more than once.
  std::multimap<std::string, std::string> sections;
  std::istringstream lines(text);
  std::string line, name, body;
  bool inSection = false;
  auto flush = [&]() {
    if (inSection) sections.emplace(name, body);
  };
  while (std::getline(lines, line)) {
    if (line.compare(0, sizeof(sectionStart) - 1, sectionStart) == 0) {
      flush();
      std::string::size_type end = line.find('}');
      if (end == std::string::npos)
        throw std::runtime_error("vyState: malformed section line \"" + line + "\" in " + file);
      name = line.substr(sizeof(sectionStart) - 1, end - (sizeof(sectionStart) - 1));
      body.clear();
      inSection = true;
    } else if (inSection) {
      body += line;
      body += '\n';
    }
  }
  flush();
  if (!inSection) throw std::runtime_error("vyState: no saved state in " + file);
  for (vyPersistent* p : registered) {
    const std::string n = sectionName(*p);
    if (sections.count(n) == 0) throw std::runtime_error("vyState: no section " + n + " in state file " + file);
  }
  // A cut inside the last value would still read, as a shorter number.
  if (!complete)
    throw std::runtime_error("vyState: state file " + file + " is incomplete: it does not end with the line " +
                             std::string(endLine, sizeof(endLine) - 2));

  // Objects of the same class take that class's sections in order.
  std::map<std::string, int> taken;
  for (vyPersistent* p : registered) {
    std::string n = sectionName(*p);
    auto range = sections.equal_range(n);
    int skip = taken[n]++;
    auto it = range.first;
    while (skip-- > 0 && it != range.second) ++it;
    if (it == range.second) throw std::runtime_error("vyState: no section " + n + " in state file " + file);
    // The end mark makes a truncated section fail on a word that is not
    // data, instead of at the end of the text, where a reader that takes
    // words until none are left (the parser) also stops. To the parser it
    // is a comment.
    std::istringstream in(it->second + "#end-of-section\n");
    const std::string where = "vyState: could not read section " + n + " of state file " + file;
    try {
      p->readFrom(in);
    } catch (const std::exception& e) {
      // A reader's own message does not know which file it came from.
      throw std::runtime_error(where + ": " + e.what());
    }
    if (in.bad() || (in.fail() && !in.eof())) throw std::runtime_error(where);
  }
  loaded = file;
}
