#ifndef VY_PARAM_PARAM_TYPE_H
#define VY_PARAM_PARAM_TYPE_H

#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A name with a list of arguments, written "Name(arg1,arg2)": how a choice
// and its settings (a selection and its tournament size, say) travel in one
// white-space-free parameter value. A class of its own rather than a plain
// typedef of the pair, so that its text form is found wherever it is used.
struct vyParamParamType : public std::pair<std::string, std::vector<std::string> >
{
  typedef std::pair<std::string, std::vector<std::string> > base_type;

  vyParamParamType() : base_type() {}
  vyParamParamType(const base_type& p) : base_type(p) {}
  vyParamParamType(const std::string& name, const std::vector<std::string>& args)
    : base_type(name, args)
  {}
  // Parses one word in the written form, e.g. vyParamParamType("DetTour(2)").
  explicit vyParamParamType(const std::string& word) : base_type() { parse(word); }
  explicit vyParamParamType(const char* word) : base_type() { parse(word); }

  // Replaces name and arguments by those of the written form. Without "(" the
  // whole word is the name; otherwise every run of characters other than
  // blank, "(", ")" and "," after the first "(" is an argument, so a missing
  // closing parenthesis or doubled commas do no harm.
  void parse(const std::string& word)
  {
    second.clear();
    const std::string::size_type open = word.find('(');
    if (open == std::string::npos)
    {
      first = word;
      return;
    }
    first = word.substr(0, open);
    std::string arg;
    for (std::string::size_type i = open + 1; i < word.size(); ++i)
    {
      const char c = word[i];
      if (c == ' ' || c == '(' || c == ')' || c == ',')
      {
        if (!arg.empty())
          second.push_back(arg);
        arg.clear();
      }
      else
        arg += c;
    }
    if (!arg.empty())
      second.push_back(arg);
  }
};

inline std::ostream& operator<<(std::ostream& os, const vyParamParamType& p)
{
  os << p.first;
  if (!p.second.empty())
  {
    os << '(';
    for (std::size_t i = 0; i < p.second.size(); ++i)
    {
      if (i)
        os << ',';
      os << p.second[i];
    }
    os << ')';
  }
  return os;
}

// Reads one white-space-delimited word; on a failed read the value is kept.
// A word with no name before its "(" fails the stream and is not taken: it
// would print as an empty value that reads back as the default, so a saved
// parameter file would silently rerun with another choice.
inline std::istream& operator>>(std::istream& is, vyParamParamType& p)
{
  std::string word;
  if (!(is >> word))
    return is;
  vyParamParamType read(word);
  if (read.first.empty())
  {
    is.setstate(std::ios::failbit);
    return is;
  }
  p = read;
  return is;
}

#endif
