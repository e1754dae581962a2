// Command-line words, registration, unknown and required parameters.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "parser_test_util.h"
#include "vyParser.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(ParserWords, LongAndShortFormsReachTheParameter)
{
  struct Case
  {
    std::vector<std::string> words;
    std::string expected;  // value of --popSize / -P, default "none"
  };
  const std::vector<Case> cases = {
    {{"--popSize=20"}, "20"},
    {{"-P20"}, "20"},
    {{"-P=20"}, "20"},
    {{"-P==20"}, "=20"},
    {{"--popSize=a=b"}, "a=b"},
    {{"-P20", "--popSize=30"}, "20"},  // short name wins, whatever the order
    {{"--popSize=30", "-P20"}, "20"},
    {{"--popSize=1", "--popSize=2"}, "2"},
    {{"-P1", "-P2"}, "2"},
    {{"popSize=5", "P5"}, "none"},       // words without "-" are no options
    {{"--popSize"}, "none"},             // empty text leaves a string as it was
    {{"-P"}, "none"},
    {{"--popsize=7"}, "none"},           // names are case-sensitive
  };
  for (const Case& c : cases)
  {
    std::string joined;
    for (const std::string& w : c.words)
      joined += w + " ";
    SCOPED_TRACE(joined);
    auto parser = makeParser({});
    vyValueParam<std::string>& p =
      parser->createParam(std::string("none"), "popSize", "Population size", 'P', "Evolution");
    std::istringstream words(joined);
    parser->readFrom(words);
    EXPECT_EQ(p.value(), c.expected);
  }
}

TEST(ParserWords, ValuesGivenBeforeRegistrationAreApplied)
{
  // None of these names is known to the parser yet. "-s" carries no text, which a bool parameter
  // takes as true.
  auto parser = makeParser({"--popSize=30", "-s", "--rate=0.25", "--list=2,4,5"});
  EXPECT_EQ(parser->createParam(10, "popSize", "Population size", 'P', "Evolution").value(), 30);
  EXPECT_TRUE(parser->createParam(false, "seed", "Flag", 's').value());
  EXPECT_DOUBLE_EQ(parser->createParam(0.5, "rate", "Rate").value(), 0.25);
  // The leading 2 is the element count and commas separate like blanks, so "2,4,5" gives the two
  // elements 4 and 5.
  EXPECT_EQ(parser->createParam(std::vector<double>(), "list", "List").value(),
            (std::vector<double>{4, 5}));
  EXPECT_EQ(parser->createParam(7, "other", "Not given").value(), 7);
}

TEST(ParserWords, BoolFlagForms)
{
  struct Case
  {
    std::string word;
    bool initial;
    bool expected;
  };
  // "--flag=true" starts from false because the word does not convert: the parameter keeps its old
  // value, and starting from true would hide that.
  const std::vector<Case> cases = {
    {"--flag", false, true},  {"--flag=1", false, true}, {"--flag=0", true, false},
    {"--flag=true", false, false}, {"-f", false, true},   {"-f=0", true, false},
    {"-f0", true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.word);
    auto parser = makeParser({c.word});
    EXPECT_EQ(parser->createParam(c.initial, "flag", "A flag", 'f').value(), c.expected);
  }
}

TEST(ParserWords, ReadingLaterUpdatesRegisteredParameters)
{
  auto parser = makeParser({"--a=1"});
  vyValueParam<int>& a = parser->createParam(0, "a", "A");
  vyValueParam<int>& b = parser->createParam(0, "b", "B", 'b', "Later");
  // "#" hides the rest of its line, so --a=9 is not read and a stays 1. Reading resumes after the
  // line break, where -b6 overrides the 5 given under the long name.
  std::istringstream more("--b=5 # --a=9\n-b6");
  parser->readFrom(more);
  EXPECT_EQ(a.value(), 1);
  EXPECT_EQ(b.value(), 6);
}

TEST(ParserWords, LoneDashAsksForHelpAndStopsReading)
{
  // Capturing has to start before the parser is built, since the message is printed while the
  // constructor reads the words.
  CaptureStdout();
  auto parser = makeParser({"--a=1", "-", "--b=2"});
  EXPECT_EQ(GetCapturedStdout(), "Missing parameter\n");
  EXPECT_EQ(parser->createParam(0, "a", "A").value(), 1);
  // --b=2 stands after the lone dash and was not read, so b keeps its default.
  EXPECT_EQ(parser->createParam(0, "b", "B").value(), 0);
  EXPECT_TRUE(parser->userNeedsHelp());
}

TEST(ParserWords, IsItThereByEitherName)
{
  auto parser = makeParser({"-P5", "--given=", "--help=0"});
  // These four are not registered with the parser; isItThere only compares their names with the
  // words that were given. "--given=" counts as there although its text is empty.
  vyValueParam<int> byShort(1, "popSize", "", 'P');
  vyValueParam<int> byLong(1, "given");
  vyValueParam<int> absent(1, "absent", "", 'a');
  vyValueParam<int> shortOnlyName(1, "P");  // a long name "P" is not the short name 'P'
  EXPECT_TRUE(parser->isItThere(byShort));
  EXPECT_TRUE(parser->isItThere(byLong));
  EXPECT_FALSE(parser->isItThere(absent));
  EXPECT_FALSE(parser->isItThere(shortOnlyName));
  EXPECT_EQ(parser->className(), "Parser");
}

TEST(ParserRegistry, GetParamWithLongNameAndGetOrCreate)
{
  auto parser = makeParser({"--maxGen=50"});
  // The lookup covers registered parameters, not words: --maxGen=50 was given but nothing has
  // claimed it yet. The help parameter is registered by the parser itself.
  EXPECT_EQ(parser->getParamWithLongName("maxGen"), nullptr);
  EXPECT_NE(parser->getParamWithLongName("help"), nullptr);

  vyValueParam<unsigned>& first =
    parser->getORcreateParam(100u, "maxGen", "Maximum generations", 'G', "Stopping");
  EXPECT_EQ(first.value(), 50u);
  EXPECT_EQ(first.defValue(), "100");
  EXPECT_EQ(parser->getParamWithLongName("maxGen"), &first);

  // The second declaration gets the first parameter; its defaults are ignored.
  vyValueParam<unsigned>& again = parser->getORcreateParam(7u, "maxGen", "Other", 0, "Elsewhere");
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.defValue(), "100");
  EXPECT_EQ(again.description(), "Maximum generations");

  // The name is found, but it belongs to an unsigned parameter while 1.0 asks for a double, so the
  // call throws instead of returning a reference of the wrong type.
  EXPECT_THROW(parser->getORcreateParam(1.0, "maxGen", "Wrong type"), std::logic_error);
}

TEST(ParserRegistry, ExternalParametersStayTheCallers)
{
  // Registered from outside: the parser must not delete it (ASan checks).
  vyValueParam<int> mine(4, "mine", "Mine", 'm');
  {
    // The inner block ends the parser's life before that of mine, so the last check reads the
    // parameter after the parser is gone.
    auto parser = makeParser({"-m8"});
    parser->processParam(mine, "Mine");
    EXPECT_EQ(mine.value(), 8);
    EXPECT_EQ(parser->getParamWithLongName("mine"), &mine);
  }
  EXPECT_EQ(mine.value(), 8);
}

TEST(ParserMessages, UnknownParametersAreReportedOnce)
{
  auto parser = makeParser({"--zeta=1", "--nope=1", "-z", "-k", "--known=2", "-q3"});
  // This one parameter claims both --known=2 and -q3, by its long and its short name, which leaves
  // four unknown words.
  parser->createParam(0, "known", "Known", 'q');
  ASSERT_TRUE(parser->userNeedsHelp());
  std::ostringstream os;
  parser->printHelp(os);
  const std::string ending = " entered, type -h or --help to see available parameters\n";
  // The order is sorted, not that of the command line: long names first, then short ones, so -k
  // precedes -z although it was given after it.
  EXPECT_EQ(os.str(), "Unknown parameter: --nope" + ending + "Unknown parameter: --zeta" + ending
                        + "Unknown parameter: -k" + ending + "Unknown parameter: -z" + ending);

  // The messages were cleared; with nothing pending the full help follows.
  std::ostringstream next;
  parser->printHelp(next);
  // Seven characters cover "prog", the colon, a blank and the line break; makeParser passes an
  // empty description by default.
  EXPECT_EQ(next.str().compare(0, 7, "prog: \n"), 0) << next.str();
}

TEST(ParserMessages, SwitchOffSilencesUnknownParameters)
{
  // The switch comes after the unknown word and still silences it, so its position does not
  // matter.
  auto parser = makeParser({"--nope=1", "--stopOnUnknownParam=0"});
  EXPECT_FALSE(parser->userNeedsHelp());
}

TEST(ParserMessages, HelpWordsAskForHelp)
{
  for (const char* word : {"-h", "--help", "--help=1"})
  {
    SCOPED_TRACE(word);
    EXPECT_TRUE(makeParser({word})->userNeedsHelp());
  }
  // Naming the help parameter is not enough; its value decides, and 0 turns it off.
  EXPECT_FALSE(makeParser({"--help=0"})->userNeedsHelp());
  EXPECT_FALSE(makeParser({})->userNeedsHelp());
}

TEST(ParserMessages, MissingRequiredParameter)
{
  auto parser = makeParser({"--given=3"});
  parser->createParam(0, "given", "Given", 0, "", true);
  // Checked before the second registration, so a failure here can only concern the required
  // parameter that was given.
  EXPECT_FALSE(parser->userNeedsHelp());
  parser->createParam(0, "needed", "Needed", 'n', "", true);
  ASSERT_TRUE(parser->userNeedsHelp());
  std::ostringstream os;
  parser->printHelp(os);
  EXPECT_EQ(os.str(), "Required parameter: needed missing\n");

  // Given by its short name, the required parameter is there.
  auto other = makeParser({"-n1"});
  other->createParam(0, "needed", "Needed", 'n', "", true);
  EXPECT_FALSE(other->userNeedsHelp());
}

TEST(ParserMessages, WarningGoesToStandardOutput)
{
  CaptureStdout();
  vyWarning("Something odd");
  EXPECT_EQ(GetCapturedStdout(), "Something odd\n");
}

// Each argument is one word, its value whole: white space, line ends and
// quotes are the value's own.
TEST(ParserWords, ArgumentsAreReadWhole)
{
  const std::vector<std::string> values = {"my results", " x ", "a\nb", "\"quoted\"", "#not a comment",
                                           "a # b"};
  for (const std::string& value : values)
  {
    SCOPED_TRACE(value);
    auto parser = makeParser({"--name=" + value});
    EXPECT_EQ(parser->createParam(std::string(), "name", "").value(), value);
    EXPECT_FALSE(parser->userNeedsHelp());
  }
  // A comment argument is dropped whole; the next one is read.
  auto parser = makeParser({"# --a=1 --b=2", "--b=3"});
  EXPECT_EQ(parser->createParam(0, "a", "").value(), 0);
  EXPECT_EQ(parser->createParam(0, "b", "").value(), 3);
  EXPECT_FALSE(parser->userNeedsHelp());
}

// A word that is no option is an unknown parameter, named in the parser's
// message; with the switch off it is named once on standard error.
TEST(ParserMessages, WordsThatAreNoOption)
{
  const std::string ending = " entered, type -h or --help to see available parameters\n";
  auto parser = makeParser({"--popSize", "50", "results", "--nope=1"});
  parser->createParam(0, "popSize", "");
  ASSERT_TRUE(parser->userNeedsHelp());
  std::ostringstream os;
  parser->printHelp(os);
  EXPECT_EQ(os.str(), "Unknown parameter: --nope" + ending + "Unknown parameter: 50" + ending
                        + "Unknown parameter: results" + ending);

  auto lenient = makeParser({"my results", "--stopOnUnknownParam=0"});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(lenient->userNeedsHelp());
  EXPECT_FALSE(lenient->userNeedsHelp());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: unknown parameter my results ignored\n");
}

// An option naming a file or folder, given empty, is refused by name; not
// given, or given a name, it is not.
TEST(ParserMessages, EmptyNamesAreRefused)
{
  struct Case
  {
    std::vector<std::string> words;
    bool refused;
  };
  const std::vector<Case> cases = {
    {{"--resDir="}, true}, {{"--resDir"}, true},   {{"-d"}, true},
    {{"-d="}, true},       {{}, false},            {{"--resDir=out"}, false},
    {{"--resDir= "}, false}, {{"--resDir=", "-dout"}, false},  // the short name wins
  };
  for (const Case& c : cases)
  {
    std::string joined;
    for (const std::string& w : c.words)
      joined += w + " ";
    SCOPED_TRACE(joined);
    auto parser = makeParser(c.words);
    vyValueParam<std::string>& dir = parser->createParam(std::string("Res"), "resDir", "", 'd');
    if (c.refused)
    {
      try
      {
        parser->refuseEmptyName(dir);
        ADD_FAILURE() << "not refused";
      }
      catch (const std::runtime_error& e)
      {
        EXPECT_STREQ(e.what(), "--resDir: an empty value names no file or folder");
      }
    }
    else
      EXPECT_NO_THROW(parser->refuseEmptyName(dir));
  }
}
