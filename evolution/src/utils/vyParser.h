#ifndef VY_PARSER_H
#define VY_PARSER_H

#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vyObject.h"
#include "vyParam.h"
#include "vyParameterLoader.h"
#include "vyPersistent.h"
#include "vyValueParam.h"

// Reads option words from the command line and from one "@file", keeps every
// value under the name it was given, and hands the values to parameters as
// they register. Several parsers may read the same command line; each knows
// only the parameters registered with it.
//
// Word forms: "--name=value", "--name", "-cvalue", "-c=value", "-c"; a value
// given by short name wins over one given by long name. Each command-line
// argument is one word, its value whole. In a file words are split at white
// space, a value between double quotes (as printOn writes one holding white
// space, "#", a quote or a backslash) excepted; "#" starts a comment to the
// end of the line; "\section{...}" headers switch reading on only for
// sections whose name holds "Parser". Any other word is an unknown parameter.
class vyParser : public vyParameterLoader, public vyObject, public vyPersistent
{
public:
  // Throws std::runtime_error when a second "@" word is given, when the "@"
  // file is not a regular file, cannot be read, is larger than 16 MiB or is
  // a state file cut short, and when the file holds an "@" word or a badly
  // quoted value. The last two arguments are kept for callers' sake and not
  // used.
  vyParser(unsigned argc, const char* const* argv, std::string programDescription = "",
           std::string fileParamName = "param-file", char fileShortHand = 'p');
  ~vyParser() override;

  void processParam(vyParam& param, std::string section = "") override;
  bool isItThere(vyParam& param) const override;

  // Reads option words as from a file, then re-applies every value to every
  // registered parameter, so values read late reach parameters registered
  // early.
  void readFrom(std::istream& is) override;
  // The parameters as a parameter file that readFrom takes back: parameters
  // that were not given are written as comments.
  void printOn(std::ostream& os) const override;
  std::string className() const override { return "Parser"; }

  // First registered parameter of that long name (section order, then
  // registration order), or null.
  vyParam* getParamWithLongName(const std::string& name) const;

  // The registered parameter of that long name, or a new one. Throws
  // std::logic_error when the registered one holds another value type.
  template <class T>
  vyValueParam<T>& getORcreateParam(T value, std::string longName, std::string description,
                                    char shortHand = 0, std::string section = "",
                                    bool required = false)
  {
    vyParam* existing = getParamWithLongName(longName);
    if (!existing)
      return createParam(value, longName, description, shortHand, section, required);
    vyValueParam<T>* typed = dynamic_cast<vyValueParam<T>*>(existing);
    if (!typed)
      throw std::logic_error("Parameter --" + longName
                             + " is already declared with another value type");
    return *typed;
  }

  // For an option naming a file or folder: throws std::runtime_error naming
  // the option when it was given an empty value ("--resDir=", as a script
  // with an unset variable writes it), which would stand for the default.
  void refuseEmptyName(vyParam& param) const;

  // The "@" file the values were read from, or empty.
  const std::string& paramFileName() const { return paramFile; }

  // Files the unknown-parameter messages (unknown names, and words that are
  // no option, each named); with stopOnUnknownParam off, warns once on
  // standard error for those words instead. True when help was asked for or
  // any message is pending.
  bool userNeedsHelp();
  // The pending messages (then cleared) or, when help was asked for or all is
  // well, the full help text.
  void printHelp(std::ostream& os);

private:
  // Whether a value was given for the parameter, and its text.
  std::pair<bool, std::string> getValue(vyParam& param) const;
  void doRegisterParam(vyParam& param) const;
  // file names the source in messages; empty for the command line and for
  // readFrom.
  void readWords(std::istream& is, const std::string& file);
  // One word into the tables; false for a lone "-", which ends the reading.
  // Only words from a file are un-quoted.
  bool takeWord(const std::string& word, bool& processing, bool fromFile, const std::string& file);
  void updateParameters() const;

  std::multimap<std::string, vyParam*> params;
  std::string programName;
  std::string programDescription;
  std::string paramFile;
  std::map<char, std::string> shortNameMap;
  std::map<std::string, std::string> longNameMap;
  // Words that are no option, with the file they came from.
  std::vector<std::string> strayWords;
  bool strayWarned = false;
  vyValueParam<bool> needHelp;
  vyValueParam<bool> stopOnUnknownParam;
  // Re-registering from the const updateParameters files messages too.
  mutable std::vector<std::string> messages;
};

// Writes the message and a newline to standard output.
void vyWarning(std::string message);

// "\n######    <name padded to 20>    ######\n"; the empty name is "General".
std::ostream& printSectionHeader(std::ostream& os, std::string section);

#endif
