#include "vyParser.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace
{
// Far above any real parameter file.
const std::size_t maxParamFileSize = std::size_t(16) << 20;

const char* const unknownEnding = " entered, type -h or --help to see available parameters";

bool isDirectory(const std::string& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The text of a parameter file that the parser reads: all of it, less the
// sections of other objects that a state file holds (a population may take
// far more than the bound, and a restart reads its state file with "@").
// What is kept is bounded, so "@/dev/zero" or a device cannot grow it
// without end. A section header stands on a line of its own.
bool readParamText(std::istream& file, std::string& text)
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
    for (std::streamsize i = 0; i < file.gcount(); ++i)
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

// The help text and the parameter file both list the parameters in order,
// each section under its header. The parameter file is left-aligned from its
// first parameter line on, so only its first header is right-aligned.
void writeSections(std::ostream& os, const std::multimap<std::string, vyParam*>& params,
                   bool leftAfterFirstHeader, const std::function<void(vyParam&)>& line)
{
  if (params.empty())
    return;
  std::string section = params.begin()->first;
  printSectionHeader(os, section);
  if (leftAfterFirstHeader)
    os.setf(std::ios_base::left, std::ios_base::adjustfield);
  for (const auto& entry : params)
  {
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
  // The "@" file first, so that the command line overrides it.
  for (unsigned i = 1; argv && i < argc; ++i)
  {
    if (!argv[i] || argv[i][0] != '@')
      continue;
    const std::string fileName(argv[i] + 1);
    const std::string refusal = "Could not open response file: " + fileName;
    std::ifstream file(fileName.c_str(), std::ios::binary);
    file.peek();
    // A directory opens without error on Linux and would read as empty.
    if (!file || isDirectory(fileName))
      throw std::runtime_error(refusal);
    std::string text;
    if (!readParamText(file, text))
      throw std::runtime_error(refusal + " (larger than 16 MiB)");
    if (file.bad())
      throw std::runtime_error(refusal);
    paramFile = fileName;
    std::istringstream words(text);
    readFrom(words);
    break;
  }

  std::stringstream words;
  for (unsigned i = 1; argv && i < argc; ++i)
    if (argv[i])
      words << argv[i] << '\n';
  readFrom(words);

  processParam(needHelp, "");
  processParam(stopOnUnknownParam, "");
}

vyParser::~vyParser() {}

void vyParser::readFrom(std::istream& is)
{
  bool processing = true;
  std::string word;
  while (is >> word)
  {
    if (word.compare(0, 9, "\\section{") == 0)
    {
      processing = word.find("Parser") != std::string::npos;
      continue;
    }
    if (!processing)
      continue;
    if (word[0] == '#')
    {
      std::string rest;
      std::getline(is, rest);
      continue;
    }
    if (word[0] != '-')
      continue;
    if (word.size() == 1)
    {
      vyWarning("Missing parameter");
      needHelp.value() = true;
      return;
    }
    if (word[1] == '-')
    {
      const std::string::size_type eq = word.find('=', 2);
      if (eq == std::string::npos)
        longNameMap[word.substr(2)] = "";
      else
        longNameMap[word.substr(2, eq - 2)] = word.substr(eq + 1);
    }
    else
    {
      const char name = word[1];
      if (word.size() > 2 && word[2] == '=')
        shortNameMap[name] = word.substr(3);
      else
        shortNameMap[name] = word.substr(2);
    }
  }
  updateParameters();
}

void vyParser::printOn(std::ostream& os) const
{
  writeSections(os, params, true, [&](vyParam& param) {
    if (!isItThere(param))
      os << "# ";
    const std::string text = "--" + param.longName() + "=" + param.getExactValue();
    os << std::setw(40) << text << " # ";
    if (param.shortName())
      os << '-' << param.shortName() << " : ";
    os << param.description();
    if (param.required())
      os << " REQUIRED ";
    os << '\n';
  });
}

void vyParser::processParam(vyParam& param, std::string section)
{
  doRegisterParam(param);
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
  return std::make_pair(false, std::string());
}

void vyParser::doRegisterParam(vyParam& param) const
{
  if (param.required() && !isItThere(param))
    messages.push_back("Required parameter: " + param.longName() + " missing");
  const std::pair<bool, std::string> given = getValue(param);
  if (given.first)
    param.setValue(given.second);
}

void vyParser::updateParameters() const
{
  for (auto it = params.begin(); it != params.end(); ++it)
    doRegisterParam(*it->second);
}
