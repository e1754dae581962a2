// The "@" parameter file, the help text and the printed parameter file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "parser_test_util.h"
#include "vyParser.h"

namespace
{
// A unique file name per test, so test programs may run side by side.
std::string fileName(const std::string& tag)
{
  // The name is taken from the running test, so this may only be called inside a test body;
  // outside one GoogleTest returns a null info. For CommandLineOverridesFile, tag "params" and
  // process 4321 it gives "parser_CommandLineOverridesFile_params_4321", a path relative to the
  // working directory. A test needing two files must give them different tags.
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  return std::string("parser_") + info->name() + "_" + tag + "_" + std::to_string(getpid());
}

// Builds a parser only for its failure and returns the text of the error. Only std::runtime_error
// is caught, so an exception of another kind leaves the helper and fails the test.
std::string messageOf(const std::vector<std::string>& words)
{
  try
  {
    makeParser(words);
  }
  catch (const std::runtime_error& e)
  {
    return e.what();
  }
  // Returned when construction succeeds, so a comparison with an expected message fails visibly.
  return "(no error)";
}

// The small program every text check below is written against.
struct Fixture
{
  explicit Fixture(const std::vector<std::string>& words)
    : parser(makeParser(words, "A test program")),
      popSize(parser->createParam(10, "popSize", "Population size", 'P', "Evolution")),
      outFile(parser->createParam(std::string("out.txt"), "outFile", "Output file", 0, "", true)),
      rate(parser->createParam(0.5, "rate", "Mutation rate", 'r', "A very long section name here"))
  {}
  // Must stay the first member: members are initialised in order of declaration, and the three
  // parameters below are created through this pointer.
  std::unique_ptr<vyParser> parser;
  vyValueParam<int>& popSize;
  vyValueParam<std::string>& outFile;
  vyValueParam<double>& rate;
};
} // namespace

TEST(ParserFile, CommandLineOverridesFile)
{
  TempFile file(fileName("params"), "--popSize=50\n--seed=3\n");
  // The file is named after the option, yet 60 wins over its 50, so precedence does not come from
  // word order. The seed is only in the file and still arrives as 3.
  auto parser = makeParser({"--popSize=60", "@" + file.path});
  EXPECT_EQ(parser->createParam(0, "popSize", "").value(), 60);
  EXPECT_EQ(parser->createParam(0, "seed", "").value(), 3);
}

TEST(ParserFile, CommentsAndNonOptionWords)
{
  TempFile file(fileName("params"),
                "# --a=50\n"
                "--b=50 # -c7 --d=1\n"
                "  #--e=3 --e=4\n"
                "stray words --f=5\n"
                "--g=1#not-a-comment\n");
  auto parser = makeParser({"@" + file.path});
  // A 0 means the option was never read and the default stayed. On the third line "#--e=3" opens a
  // comment, which also swallows the --e=4 behind it; "stray words" is skipped without ending its
  // line, so f is 5.
  const std::vector<std::pair<std::string, int> > expected = {
    {"a", 0}, {"b", 50}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 5}};
  for (const auto& e : expected)
  {
    SCOPED_TRACE(e.first);
    // The first letter is passed as the short name too, so that -c7 would be found if the comment
    // were read by mistake.
    EXPECT_EQ(parser->createParam(0, e.first, "", e.first[0]).value(), e.second);
  }
  // "#" only starts a comment at the beginning of a word.
  EXPECT_EQ(parser->createParam(std::string(), "g", "").value(), "1#not-a-comment");
}

TEST(ParserFile, OnlyParserSectionsAreRead)
{
  // Text before the first section header counts as parser text, so z is read. After that a and c
  // fall in other sections and keep their default 0, while b is read.
  TempFile file(fileName("state"),
                "--z=9\n\\section{Foo}\n--a=1\n\\section{vyParser}\n--b=2\n\\section{Bar}\n--c=3\n");
  auto parser = makeParser({"@" + file.path});
  EXPECT_EQ(parser->createParam(0, "z", "").value(), 9);
  EXPECT_EQ(parser->createParam(0, "a", "").value(), 0);
  EXPECT_EQ(parser->createParam(0, "b", "").value(), 2);
  EXPECT_EQ(parser->createParam(0, "c", "").value(), 0);
}

// A second file would go unread without a word; it is refused before the
// first is opened.
TEST(ParserFile, OnlyOneAtWordIsAccepted)
{
  TempFile empty(fileName("empty"), "");
  EXPECT_EQ(messageOf({"@" + empty.path, "@does-not-exist", "--a=4"}),
            "Only one parameter file may be given: @does-not-exist follows @" + empty.path);
  EXPECT_EQ(messageOf({"@missing", "@" + empty.path}),
            "Only one parameter file may be given: @" + empty.path + " follows @missing");
  EXPECT_EQ(makeParser({"@" + empty.path, "--a=4"})->createParam(0, "a", "").value(), 4);
}

TEST(ParserFile, UnreadableFileIsAnError)
{
  EXPECT_EQ(messageOf({"--a=1", "@missing"}), "Could not open response file: missing");
  EXPECT_EQ(messageOf({"@"}), "Could not open response file: ");
  const std::string dir = fileName("dir");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  EXPECT_EQ(messageOf({"@" + dir}), "Could not open response file: " + dir + " (not a regular file)");
  rmdir(dir.c_str());
}

// A file is read whole up to 16 MiB; beyond, or from a device that never
// ends, it is refused instead of growing without end.
TEST(ParserFile, ReadUpToABound)
{
  EXPECT_EQ(messageOf({"@/dev/zero"}), "Could not open response file: /dev/zero (not a regular file)");
  const std::string big = fileName("big.param");
  {
    std::ofstream out(big);
    out << "--a=7\n" << std::string(std::size_t(16) << 20, ' ');
  }
  EXPECT_EQ(messageOf({"@" + big}), "Could not open response file: " + big + " (larger than 16 MiB)");
  // Just within the bound, the file is read, its last word too.
  {
    std::ofstream out(big);
    out << std::string((std::size_t(16) << 20) - 6, ' ') << "--a=7\n";
  }
  EXPECT_EQ(makeParser({"@" + big})->createParam(0, "a", "").value(), 7);
  // A state file read as a parameter file: the bound counts the parser's own
  // sections, not a population larger than it.
  {
    std::ofstream out(big);
    out << "\\section{vyParser}\n--a=8\n\\section{vyPop}\n" << std::string(std::size_t(17) << 20, '1')
        << "\n\\section{vyParser}\n--b=9\n\\end{state}\n";
  }
  {
    const auto parser = makeParser({"@" + big});
    EXPECT_EQ(parser->createParam(0, "a", "").value(), 8);
    EXPECT_EQ(parser->createParam(0, "b", "").value(), 9);
  }
  {
    std::ofstream out(big);
    out << "\\section{vyParser}\n--a=8\n" << std::string(std::size_t(17) << 20, ' ') << "\n";
  }
  EXPECT_EQ(messageOf({"@" + big}), "Could not open response file: " + big + " (larger than 16 MiB)");
  std::remove(big.c_str());
}

TEST(ParserText, HelpText)
{
  Fixture f({"-h", "-P20"});
  ASSERT_TRUE(f.parser->userNeedsHelp());
  std::ostringstream os;
  f.parser->printHelp(os);
  // Help shows defaults, not current values: popSize stays 10 despite -P20, and help stays 0
  // despite -h. Evolution comes last although popSize was created first, so sections do not follow
  // creation order.
  EXPECT_EQ(os.str(),
            "prog: A test program\n"
            "\n"
            "Usage: prog [Options]\n"
            "Options of the form \"-f[=Value]\" or \"--Name[=value]\"\n"
            "Where:\n"
            "\n"
            "######                 General    ######\n"
            "-h, --help:\tPrints this message\n"
            "            Optional. By default: 0\n"
            "--stopOnUnknownParam:\tStop if unkown param entered\n"
            "            Optional. By default: 1\n"
            "--outFile:\tOutput file\n"
            "            Required. By default: out.txt\n"
            "\n"
            "######    A very long section name here    ######\n"
            "-r, --rate:\tMutation rate\n"
            "            Optional. By default: 0.5\n"
            "\n"
            "######               Evolution    ######\n"
            "-P, --popSize:\tPopulation size\n"
            "            Optional. By default: 10\n"
            "\n"
            "@param_file \t defines a file where the parameters are stored\n"
            "\n");
}

TEST(ParserText, HelpKeepsPendingMessages)
{
  // With help asked for, the missing outFile message is neither shown nor dropped.
  Fixture f({"--help"});
  ASSERT_TRUE(f.parser->userNeedsHelp());
  std::ostringstream help;
  f.parser->printHelp(help);
  EXPECT_EQ(help.str().compare(0, 21, "prog: A test program\n"), 0);
  vyValueParam<bool>* helpParam = dynamic_cast<vyValueParam<bool>*>(f.parser->getParamWithLongName("help"));
  ASSERT_NE(helpParam, nullptr);
  // Switching help off through the parameter itself makes the next printHelp write the pending
  // messages in place of the help text.
  helpParam->value() = false;
  std::ostringstream messages;
  f.parser->printHelp(messages);
  EXPECT_EQ(messages.str(), "Required parameter: outFile missing\n");
}

TEST(ParserText, ParameterFile)
{
  Fixture f({"-P20", "--rate=0.25", "--outFile=res.txt"});
  std::ostringstream os;
  f.parser->printOn(os);
  // Parameters that were not given are printed behind "# ", so reading the file back leaves them
  // at their defaults. The first header is padded on the left and Evolution on the right, because
  // printing parameters leaves the stream left-aligned.
  EXPECT_EQ(os.str(),
            "\n"
            "######                 General    ######\n"
            "# --help=0                                 # -h : Prints this message\n"
            "# --stopOnUnknownParam=1                   # Stop if unkown param entered\n"
            "--outFile=res.txt                        # Output file REQUIRED \n"
            "\n"
            "######    A very long section name here    ######\n"
            "--rate=0.25                              # -r : Mutation rate\n"
            "\n"
            "######    Evolution               ######\n"
            "--popSize=20                             # -P : Population size\n");
  EXPECT_TRUE(os.flags() & std::ios_base::left);
}

TEST(ParserText, ParameterFileOfBareParser)
{
  auto parser = makeParser({"-h"});
  std::ostringstream os;
  os << *parser;
  EXPECT_EQ(os.str(),
            "\n"
            "######                 General    ######\n"
            "--help=1                                 # -h : Prints this message\n"
            "# --stopOnUnknownParam=1                   # Stop if unkown param entered\n");
}

TEST(ParserText, ParameterFileReadsBack)
{
  std::ostringstream printed;
  {
    auto parser = makeParser({"--name=abc", "-P7", "--pair=1.5", "--vec=2,3,4"});
    parser->createParam(1, "popSize", "Population size", 'P');
    parser->createParam(std::string("x"), "name", "Name");
    parser->createParam(std::string("keep"), "unset", "Not given");
    parser->createParam(std::make_pair(0.0, 9.0), "pair", "A pair");
    parser->createParam(std::vector<double>(), "vec", "A vector");
    parser->createParam(vyParamParamType("DetTour(2)"), "selection", "Selection", 'S');
    parser->printOn(printed);
  }
  TempFile saved(fileName("saved"), printed.str());

  auto parser = makeParser({"@" + saved.path});
  EXPECT_EQ(parser->createParam(0, "popSize", "", 'P').value(), 7);
  EXPECT_EQ(parser->createParam(std::string(), "name", "").value(), "abc");
  EXPECT_EQ(parser->createParam(std::string("other"), "unset", "").value(), "other");
  // Values with blanks are written quoted and come back whole.
  EXPECT_EQ(parser->createParam(std::make_pair(0.0, 0.0), "pair", "").value(),
            std::make_pair(1.5, 9.0));
  EXPECT_EQ(parser->createParam(std::vector<double>{8}, "vec", "").value(),
            (std::vector<double>{3, 4}));
  EXPECT_EQ(parser->createParam(vyParamParamType("Plus"), "selection", "", 'S').value(),
            vyParamParamType("Plus"));
  EXPECT_FALSE(parser->userNeedsHelp());
}

// The parameter file holds every double in full, so it reads back to the
// same value; the text monitors show keeps the stream's six digits.
TEST(ParserText, ParameterFileKeepsDoublesInFull)
{
  const double rate = 0.0123456789012;
  std::ostringstream printed;
  {
    auto parser = makeParser({"--rate=0.0123456789012"});
    vyValueParam<double>& p = parser->createParam(0.5, "rate", "Mutation rate");
    EXPECT_EQ(p.value(), rate);
    EXPECT_EQ(p.getValue(), "0.0123457");
    EXPECT_EQ(p.getExactValue(), "0.0123456789012");
    parser->createParam(std::make_pair(1.0 / 3, 2.0), "pair", "A pair");
    parser->printOn(printed);
  }
  EXPECT_NE(printed.str().find("--rate=0.0123456789012 "), std::string::npos) << printed.str();
  TempFile saved(fileName("saved"), printed.str());
  auto parser = makeParser({"@" + saved.path});
  EXPECT_EQ(parser->createParam(0.0, "rate", "").value(), rate);
  typedef std::pair<double, double> Pair;
  EXPECT_EQ(vyValueParam<Pair>(Pair(1.0 / 3, 2.0), "p").getExactValue(), "0.3333333333333333 2");
}

TEST(ParserText, SectionHeaderPadding)
{
  struct Case
  {
    std::string section;
    bool left;
    std::string expected;
  };
  // Names are padded to 20 characters: "Foo" gets 17 blanks, on the side the stream's alignment
  // asks for. Longer names are printed whole, and an empty one appears as General.
  const std::vector<Case> cases = {
    {"", false, "\n######                 General    ######\n"},
    {"Foo", false, "\n######                     Foo    ######\n"},
    {"Foo", true, "\n######    Foo                     ######\n"},
    {"Exactly twenty chars", false, "\n######    Exactly twenty chars    ######\n"},
    {"Longer than twenty chars", true, "\n######    Longer than twenty chars    ######\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.section);
    std::ostringstream os;
    if (c.left)
      os.setf(std::ios_base::left, std::ios_base::adjustfield);
    // The stream itself must be returned, not another one, so that calls can be chained.
    EXPECT_EQ(&printSectionHeader(os, c.section), &os);
    EXPECT_EQ(os.str(), c.expected);
  }
}

// What a parameter file's words set, and what they are refused for.
TEST(ParserFile, WordsOfAFile)
{
  struct Case
  {
    const char* what;
    std::string content;
    std::string name;     // the value of --name afterwards ("none" by default)
    std::string pending;  // the pending messages, "" when none
    std::string thrown;   // the constructor's refusal, with FILE for the file's name
  };
  const std::string ending = " entered, type -h or --help to see available parameters\n";
  const std::vector<Case> cases = {
    {"quoted value", "--name=\"my results\"   # a comment\n", "my results", "", ""},
    {"escapes", "--name=\"a \\\"b\\\" \\\\ c\\nd\"\n", "a \"b\" \\ c\nd", "", ""},
    {"an unknown escape is kept", "--name=\"a\\tb c\"\n", "a\\tb c", "", ""},
    {"short name, quoted", "-n\"x y\"\n", "x y", "", ""},
    {"several options on a line", "--other=1 --name=abc --third=2\n", "abc", "", ""},
    {"unquoted values are taken as they stand", "--name=a#b\"c\n", "a#b\"c", "", ""},
    {"a stray word", "--name=abc\nresults\n", "abc", "Unknown parameter: results (in FILE)" + ending, ""},
    {"the rest of a value with a space", "--name=my results\n", "my",
     "Unknown parameter: results (in FILE)" + ending, ""},
    {"other objects' sections are not read", "\\section{Pop}\nwords 1 0 @x\n\\section{Parser}\n--name=p\n"
                                             "\\section{Rng}\n3 4\n\\end{state}\n",
     "p", "", ""},
    {"a comment may name a file", "# @other\n--name=abc # @other\n", "abc", "", ""},
    {"a state whose last section is the parser's", "\\section{Parser}\n--name=p\n\\end{state}\n", "p", "", ""},
    {"another file named", "--name=abc\n@other\n", "", "", "A parameter file cannot name another: @other (in FILE)"},
    {"an unclosed quote", "--name=\"abc\n", "", "", "Badly quoted value: --name=\"abc (in FILE)"},
    {"text after the closing quote", "--name=\"a b\"c\n", "", "", "Badly quoted value: --name=\"a b\"c (in FILE)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TempFile file(fileName("p"), c.content);
    auto replaced = [&](std::string text) {
      const std::string::size_type at = text.find("FILE");
      return at == std::string::npos ? text : text.replace(at, 4, file.path);
    };
    if (!c.thrown.empty())
    {
      EXPECT_EQ(messageOf({"@" + file.path}), replaced(c.thrown));
      continue;
    }
    auto parser = makeParser({"@" + file.path});
    EXPECT_EQ(parser->createParam(std::string("none"), "name", "", 'n').value(), c.name);
    parser->createParam(0, "other", "");
    parser->createParam(0, "third", "");
    EXPECT_EQ(parser->userNeedsHelp(), !c.pending.empty());
    std::ostringstream os;
    parser->printHelp(os);
    if (!c.pending.empty())
    {
      EXPECT_EQ(os.str(), replaced(c.pending));
    }
  }
}

// Values that need quotes are written so that they read back whole; values
// that need none are written as before.
TEST(ParserFile, ValuesReadBackWhole)
{
  const std::vector<std::string> values = {
    "my results", " lead", "trail ", "a  b", "tab\there", "two\nlines", "#hash", "a#b", "say \"hi\"",
    "back\\slash", "\\", "\"", "\\\"", "plain", "x=y", "1e300"};
  std::vector<std::string> words;
  for (std::size_t i = 0; i < values.size(); ++i)
    words.push_back("--v" + std::to_string(i) + "=" + values[i]);
  std::ostringstream printed;
  {
    auto parser = makeParser(words);
    for (std::size_t i = 0; i < values.size(); ++i)
      parser->createParam(std::string(), "v" + std::to_string(i), "");
    parser->printOn(printed);
  }
  EXPECT_NE(printed.str().find("\n--v0=\"my results\" "), std::string::npos) << printed.str();
  EXPECT_NE(printed.str().find("\n--v8=\"say \\\"hi\\\"\" "), std::string::npos) << printed.str();
  EXPECT_NE(printed.str().find("\n--v13=plain "), std::string::npos) << printed.str();
  TempFile saved(fileName("saved"), printed.str());
  auto parser = makeParser({"@" + saved.path});
  for (std::size_t i = 0; i < values.size(); ++i)
  {
    SCOPED_TRACE(values[i]);
    EXPECT_EQ(parser->createParam(std::string(), "v" + std::to_string(i), "").value(), values[i]);
  }
  EXPECT_FALSE(parser->userNeedsHelp());
}

// A state file read as a parameter file (a repeat) is read only whole: cut
// anywhere after its first section line, it is refused; cut within that
// line, the rest is a word that is no option; empty, it sets nothing.
TEST(ParserFile, EveryCutOfAStateFile)
{
  const std::string state = "\\section{Parser}\n"
                            "--popSize=25                             # -P : Population Size\n"
                            "--name=\"a b\"                             # A name\n"
                            "\\section{vyPop}\n2\n1 0 1\n\n\\end{state}\n";
  {
    TempFile whole(fileName("whole"), state);
    auto parser = makeParser({"@" + whole.path});
    EXPECT_EQ(parser->createParam(0, "popSize", "", 'P').value(), 25);
    EXPECT_EQ(parser->createParam(std::string(), "name", "").value(), "a b");
    EXPECT_FALSE(parser->userNeedsHelp());
  }
  for (std::size_t size = 0; size < state.size(); ++size)
  {
    SCOPED_TRACE(size);
    TempFile cut(fileName("cut"), state.substr(0, size));
    if (size >= std::string("\\section{").size())
    {
      EXPECT_EQ(messageOf({"@" + cut.path}),
                "Could not open response file: " + cut.path
                  + " (a state file cut short: it does not end with the line \\end{state})");
      continue;
    }
    auto parser = makeParser({"@" + cut.path});
    EXPECT_EQ(parser->createParam(20, "popSize", "", 'P').value(), 20);
    EXPECT_EQ(parser->userNeedsHelp(), size > 0);
  }
}
