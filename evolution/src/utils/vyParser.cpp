#include "vyParser.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

#include "vyRegularFile.h"
#include "vyState.h"

namespace
{
// Far above any real parameter file.
const std::size_t maxParamFileSize = std::size_t(16) << 20;

const char* const unknownEnding = " entered, type -h or --help to see available parameters";

// The text of a parameter file that the parser reads: all of it, less the
// sections of other objects that a state file holds (a population may take
// far more than the bound, and a restart reads its state file with "@").
// What is kept is bounded. A section header stands on a line of its own.
// head and tail get the file's first and last bytes, to tell a state file
// cut short.
bool readParamText(std::istream& file, std::string& text, std::string& head, std::string& tail)
{
  static const std::string header = "\\section{";
  bool keep = true;
  std::string line; // the current line, or its start within a skipped section
  auto endLine = [&]() {
    if (line.compare(0, header.size(), header) == 0)
    {
      keep = line.find("Parser") != std::string::npos;
      text += line; // readFrom switches on the header too
    }
    else if (keep)
      text += line;
    line.clear();
  };
  char chunk[65536];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
  {
    const std::size_t got = static_cast<std::size_t>(file.gcount());
    if (head.size() < header.size())
      head.append(chunk, std::min(got, header.size() - head.size()));
    tail.append(chunk + (got > vyState::tailSize ? got - vyState::tailSize : 0),
                std::min(got, vyState::tailSize));
    if (tail.size() > vyState::tailSize)
      tail.erase(0, tail.size() - vyState::tailSize);
    for (std::size_t i = 0; i < got; ++i)
    {
      const char c = chunk[i];
      if (keep || line.size() < 256)
        line += c;
      if (c == '\n')
        endLine();
    }
    if (text.size() + line.size() > maxParamFileSize)
      return false;
  }
  endLine();
  return true;
}

// Where the value of an option word starts ("--name=value", "-cvalue",
// "-c=value"), or npos for a long option without "=" and for other words.
std::string::size_type valueStart(const std::string& word)
{
  if (word.size() < 2 || word[0] != '-')
    return std::string::npos;
  if (word[1] == '-')
  {
    const std::string::size_type eq = word.find('=', 2);
    return eq == std::string::npos ? eq : eq + 1;
  }
  return word.size() > 2 && word[2] == '=' ? 3 : 2;
}

// Files write a value holding white space, "#", a quote or a backslash
// between double quotes, with "\"", "\\" and "\n" (a line end) escaped, so
// that it reads back whole; any other value is written as it is.
bool needsQuotes(const std::string& value)
{
  for (char c : value)
    if (std::isspace(static_cast<unsigned char>(c)) || c == '#' || c == '"' || c == '\\')
      return true;
  return false;
}

std::string quotedValue(const std::string& value)
{
  if (!needsQuotes(value))
    return value;
  std::string out = "\"";
  for (char c : value)
  {
    if (c == '"' || c == '\\')
      out += '\\';
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out + '"';
}

// The position of the quote that closes the quoted text starting at from, or
// npos.
std::string::size_type closingQuote(const std::string& text, std::string::size_type from)
{
  for (std::string::size_type i = from + 1; i < text.size(); ++i)
  {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i;
  }
  return std::string::npos;
}

// Undoes quotedValue(); false when the text is not one quoted value.
bool unquoted(const std::string& text, std::string& value)
{
  if (text.empty() || text[0] != '"' || closingQuote(text, 0) != text.size() - 1)
    return false;
  value.clear();
  for (std::string::size_type i = 1; i + 1 < text.size(); ++i)
  {
    char c = text[i];
    if (c == '\\')
    {
      c = text[++i];
      if (c == 'n')
        c = '\n';
      else if (c != '"' && c != '\\')
        value += '\\';
    }
    value += c;
  }
  return true;
}

std::string inFile(const std::string& file) { return file.empty() ? "" : " (in " + file + ")"; }

// The help text and the parameter file both list the parameters in order,
// each section under its header. The parameter file is left-aligned from its
// first parameter line on, so only its first header is right-aligned.
void writeSections(std::ostream& os, const std::multimap<std::string, vyParam*>& params,
                   bool leftAfterFirstHeader, const std::function<void(vyParam&)>& line)
{
  // begin() is dereferenced next, which needs at least one entry.
  if (params.empty())
    return;
  std::string section = params.begin()->first;
  printSectionHeader(os, section);
  if (leftAfterFirstHeader)
    os.setf(std::ios_base::left, std::ios_base::adjustfield);
  for (const auto& entry : params)
  {
    // The multimap keeps equal sections adjacent and in registration order, so a change of key is
    // enough to start a new header.
    if (entry.first != section)
    {
      section = entry.first;
      printSectionHeader(os, section);
    }
    line(*entry.second);
  }
}
} // namespace

void vyWarning(std::string message)
{
  std::cout << message << std::endl;
}

std::ostream& printSectionHeader(std::ostream& os, std::string section)
{
  if (section.empty())
    section = "General";
  // Padding side follows the stream's alignment, which printOn switches.
  os << '\n' << "######    " << std::setw(20) << section << "    ######\n";
  return os;
}

vyParser::vyParser(unsigned argc, const char* const* argv, std::string description,
                   std::string /*fileParamName*/, char /*fileShortHand*/)
  : programName(argc > 0 && argv && argv[0] ? argv[0] : ""),
    programDescription(description),
    needHelp(false, "help", "Prints this message", 'h'),
    stopOnUnknownParam(true, "stopOnUnknownParam", "Stop if unkown param entered")
{
  // Every program builds a parser before it writes anything: from here on a
  // write past the file size limit (ulimit -f) fails with EFBIG and is
  // reported, naming the file, instead of the signal killing the program
  // without a word and with a temporary left.
  std::signal(SIGXFSZ, SIG_IGN);
  // One parameter file: a second one would otherwise go unread without a
  // word (and be emptied with the result folder).
  std::vector<std::string> atWords;
  for (unsigned i = 1; argv && i < argc; ++i)
    if (argv[i] && argv[i][0] == '@')
      atWords.push_back(argv[i]);
  if (atWords.size() > 1)
    throw std::runtime_error("Only one parameter file may be given: " + atWords[1] + " follows "
                             + atWords[0]);

  // The "@" file first, so that the command line overrides it.
  if (!atWords.empty())
  {
    const std::string fileName = atWords[0].substr(1);
    const std::string refusal = "Could not open response file: " + fileName;
    std::string why;
    const std::unique_ptr<vyFdIStream> file = vyRegularInput(fileName, why);
    if (!file)
      throw std::runtime_error(refusal + vyNotRegularNote(why));
    std::string text, head, tail;
    if (!readParamText(*file, text, head, tail))
      throw std::runtime_error(refusal + " (larger than 16 MiB)");
    if (file->bad())
      throw std::runtime_error(refusal);
    // A state file cut short would run with the options before the cut and
    // the defaults after it.
    if (vyState::shapeOf(head, tail) == vyState::cut)
      throw std::runtime_error(refusal + " (a state file cut short: it does not end with the line "
                               "\\end{state})");
    paramFile = fileName;
    std::istringstream words(text);
    readWords(words, fileName);
  }

  // Each argument is one word, its value whole, white space included.
  bool processing = true;
  bool stopped = false;
  for (unsigned i = 1; argv && i < argc && !stopped; ++i)
    if (argv[i] && argv[i][0] != '@')
      stopped = !takeWord(argv[i], processing, false, "");
  if (!stopped)
    updateParameters();

  processParam(needHelp, "");
  processParam(stopOnUnknownParam, "");
}

vyParser::~vyParser() {}

void vyParser::readFrom(std::istream& is) { readWords(is, ""); }

void vyParser::readWords(std::istream& is, const std::string& file)
{
  bool processing = true;
  std::string word;
  while (is >> word)
  {
    // A quoted value runs on across white space to its closing quote, within
    // its line.
    const std::string::size_type v = valueStart(word);
    if (processing && v < word.size() && word[v] == '"' && closingQuote(word, v) == std::string::npos)
    {
      int c;
      while ((c = is.peek()) != std::char_traits<char>::eof() && c != '\n')
      {
        word += static_cast<char>(is.get());
        if (closingQuote(word, v) != std::string::npos)
          break;
      }
      while ((c = is.peek()) != std::char_traits<char>::eof()
             && !std::isspace(static_cast<unsigned char>(c)))
        word += static_cast<char>(is.get());
    }
    const bool comment = processing && word[0] == '#';
    if (!takeWord(word, processing, true, file))
      return;
    if (comment)
    {
      std::string rest;
      std::getline(is, rest);
    }
  }
  updateParameters();
}

bool vyParser::takeWord(const std::string& word, bool& processing, bool fromFile,
                        const std::string& file)
{
  if (word.compare(0, 9, "\\section{") == 0)
  {
    processing = word.find("Parser") != std::string::npos;
    return true;
  }
  // A state file's end line ("\end{state}") ends its last section.
  if (word.compare(0, 5, "\\end{") == 0)
  {
    processing = false;
    return true;
  }
  if (!processing || word.empty() || word[0] == '#')
    return true;
  if (word[0] == '@')
    throw std::runtime_error("A parameter file cannot name another: " + word + inFile(file));
  if (word[0] != '-')
  {
    strayWords.push_back(word + inFile(file));
    return true;
  }
  if (word.size() == 1)
  {
    vyWarning("Missing parameter");
    needHelp.value() = true;
    return false;
  }
  const std::string::size_type v = valueStart(word);
  std::string value = v == std::string::npos ? "" : word.substr(v);
  if (fromFile && !value.empty() && value[0] == '"' && !unquoted(word.substr(v), value))
    throw std::runtime_error("Badly quoted value: " + word + inFile(file));
  if (word[1] == '-')
    longNameMap[word.substr(2, v == std::string::npos ? std::string::npos : v - 3)] = value;
  else
    shortNameMap[word[1]] = value;
  return true;
}

void vyParser::printOn(std::ostream& os) const
{
  writeSections(os, params, true, [&](vyParam& param) {
    if (!isItThere(param))
      os << "# ";
    std::string value = param.getExactValue();
    // The blank that ends a number's text form ("100% ", a vector's) is no
    // part of the value; a string's blanks are.
    if (!dynamic_cast<const vyValueParam<std::string>*>(&param))
      while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    const std::string text = "--" + param.longName() + "=" + quotedValue(value);
    os << std::setw(40) << text << " # ";
    if (param.shortName())
      os << '-' << param.shortName() << " : ";
    os << param.description();
    if (param.required())
      os << " REQUIRED ";
    os << '\n';
  });
}

void vyParser::refuseEmptyName(vyParam& param) const
{
  const std::pair<bool, std::string> given = getValue(param);
  if (given.first && given.second.empty())
    throw std::runtime_error("--" + param.longName() + ": an empty value names no file or folder");
}

void vyParser::processParam(vyParam& param, std::string section)
{
  doRegisterParam(param);
  // Only the address is kept, so the parameter must live as long as the parser uses it.
  params.insert(std::make_pair(section, &param));
}

bool vyParser::isItThere(vyParam& param) const
{
  if (param.shortName() && shortNameMap.count(param.shortName()))
    return true;
  return longNameMap.count(param.longName()) != 0;
}

vyParam* vyParser::getParamWithLongName(const std::string& name) const
{
  // The map is keyed by section, so finding a name takes a walk through the entries.
  for (auto it = params.begin(); it != params.end(); ++it)
    if (it->second->longName() == name)
      return it->second;
  return nullptr;
}

bool vyParser::userNeedsHelp()
{
  if (stopOnUnknownParam.value())
  {
    for (auto it = longNameMap.begin(); it != longNameMap.end(); ++it)
      if (!getParamWithLongName(it->first))
        messages.push_back("Unknown parameter: --" + it->first + unknownEnding);
    for (auto it = shortNameMap.begin(); it != shortNameMap.end(); ++it)
    {
      bool known = false;
      for (auto p = params.begin(); p != params.end() && !known; ++p)
        known = p->second->shortName() == it->first;
      if (!known)
        messages.push_back(std::string("Unknown parameter: -") + it->first + unknownEnding);
    }
    for (const std::string& word : strayWords)
      messages.push_back("Unknown parameter: " + word + unknownEnding);
  }
  else if (!strayWarned)
  {
    // Standard error, as the conversion warnings: a parallel job keeps it
    // to its first process.
    for (const std::string& word : strayWords)
      std::cerr << "Warning: unknown parameter " << word << " ignored" << std::endl;
    strayWarned = true;
  }
  return needHelp.value() || !messages.empty();
}

void vyParser::printHelp(std::ostream& os)
{
  if (!needHelp.value() && !messages.empty())
  {
    for (std::size_t i = 0; i < messages.size(); ++i)
      os << messages[i] << '\n';
    messages.clear();
    return;
  }

  os << programName << ": " << programDescription << "\n\n";
  os << "Usage: " << programName << " [Options]\n";
  os << "Options of the form \"-f[=Value]\" or \"--Name[=value]\"" << std::endl;
  os << "Where:" << std::endl;

  writeSections(os, params, false, [&](vyParam& param) {
    if (param.shortName())
      os << '-' << param.shortName() << ", ";
    os << "--" << param.longName() << ":\t" << param.description() << '\n';
    os << std::setw(20) << (param.required() ? "Required" : "Optional");
    os << ". By default: " << param.defValue() << '\n';
  });
  os << "\n@param_file \t defines a file where the parameters are stored\n";
  os << '\n';
}

std::pair<bool, std::string> vyParser::getValue(vyParam& param) const
{
  if (param.shortName())
  {
    auto it = shortNameMap.find(param.shortName());
    if (it != shortNameMap.end())
      return std::make_pair(true, it->second);
  }
  auto it = longNameMap.find(param.longName());
  if (it != longNameMap.end())
    return std::make_pair(true, it->second);
  // The flag tells an option given without a value (true, empty text) from one not given at all
  // (false, empty text).
  return std::make_pair(false, std::string());
}

void vyParser::doRegisterParam(vyParam& param) const
{
  // Only the presence of the name counts, so an empty value satisfies a required parameter.
  if (param.required() && !isItThere(param))
    messages.push_back("Required parameter: " + param.longName() + " missing");
  const std::pair<bool, std::string> given = getValue(param);
  // Without a given text the parameter keeps the value it holds.
  if (given.first)
    param.setValue(given.second);
}

void vyParser::updateParameters() const
{
  // Does nothing for the two reads in the constructor, as no parameter is registered yet.
  for (auto it = params.begin(); it != params.end(); ++it)
    doRegisterParam(*it->second);
}
