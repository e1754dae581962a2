// Instance and tour readers on files of the project's own, in the layouts
// real files use, and on a table of damaged ones.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data.h"
#include "node.h"
#include "opt_route.h"
#include "param.h"
#include "route.h"
#include "tsp_reader.h"

namespace
{
// The directory is made on the first call and kept in a static, so later calls in the process
// return the same path and files written by different tests share it. If mkdtemp fails, the files
// go straight into /tmp.
std::string tempDir()
{
  static std::string dir;
  if (dir.empty())
  {
    // mkdtemp writes the chosen name over the X characters in place, so this must be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/tsp-readers-XXXXXX";
    char* made = mkdtemp(pattern);
    dir = made ? made : "/tmp";
  }
  return dir;
}

std::string writeFile(const std::string& name, const std::string& content)
{
  std::string path = tempDir() + "/" + name;
  // Binary mode keeps CRLF line ends and NUL bytes exactly as the cases spell them. The temporary
  // stream is destroyed at the end of this statement, which flushes and closes the file before a
  // reader opens the returned path.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Escapes a plain text for use inside a death-test regular expression.
std::string literal(const std::string& text)
{
  std::string out;
  for (char c : text)
  {
    // The backslash is in the set too, so the text 8\0junk turns into 8\\0junk and matches a
    // printed backslash, while the dot in d.tsp becomes \. and matches only a dot.
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      out += '\\';
    out += c;
  }
  return out;
}

// The corners of a 4 by 3 rectangle, whose tour in file order has length 14. The comment holds a
// second colon, so a reader that split at the last colon, or at each one, would lose part of the
// value.
const char* const square =
  "NAME : sq4\n"
  "COMMENT : four corners: a square\n"
  "TYPE : TSP\n"
  "DIMENSION : 4\n"
  "EDGE_WEIGHT_TYPE : EUC_2D\n"
  "NODE_COORD_SECTION\n"
  "1 0 0\n2 0 3\n3 4 3\n4 4 0\n"
  "EOF\n";

struct Layout
{
  // Serves both as the file name and as the test name, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  std::string content;
  std::string echo;  // after the loading line
  double x0, y0;     // city 0
};

// A case prints as its name (gtest would otherwise dump its bytes).
void PrintTo(const Layout& c, std::ostream* os) { *os << c.name; }

// The echo keeps this order whatever the order of the lines in the file, puts a full stop after
// each value and closes with EOF even when the file has no such line.
const std::string squareEcho =
  "NAME: sq4.\nCOMMENT: four corners: a square.\nTYPE: TSP.\nDIMENSION: 4.\nEDGE_WEIGHT_TYPE: EUC_2D.\nEOF.\n";

class InstanceLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(InstanceLayout, ReadsAndEchoes)
{
  const Layout& l = GetParam();
  std::string path = writeFile(std::string(l.name) + ".tsp", l.content);
  ::testing::internal::CaptureStdout();
  // Fills the globals numNodes, X_coord and Y_coord that the checks below read, and prints the
  // echo to the captured standard output.
  loadData(path.c_str());
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Loading '" + path + "'.\n" + l.echo);
  // Must stop the test on failure, since the next lines index the coordinate arrays.
  ASSERT_EQ(numNodes, 4u);
  EXPECT_DOUBLE_EQ(X_coord[0], l.x0);
  EXPECT_DOUBLE_EQ(Y_coord[0], l.y0);
  // The layouts that start at x = 0 all describe the rectangle, so their tour length is known. The
  // one that starts at 1.0 has another shape and is checked only by its first city.
  if (l.x0 == 0)
  {
    Route r;
    static_cast<std::vector<unsigned>&>(r) = {0, 1, 2, 3};
    EXPECT_EQ(length(r), 14u);
  }
}

// The expected echoes fix how values are trimmed: blanks before a value and the carriage return
// go, but blanks after it stay, as in "sq4  .", and a missing field is echoed as empty. The
// repeated city number 3 in the last layout shows that cities are numbered by the order of their
// lines, not by the number written there. Sections after the last coordinate line are not read as
// coordinates.
INSTANTIATE_TEST_SUITE_P(
  Files, InstanceLayout,
  ::testing::Values(
    Layout{"in_order", square, squareEcho, 0, 0},
    Layout{"type_first",
           "NAME: sq4\nTYPE: TSP\nCOMMENT: four corners: a square\nDIMENSION: 4\n"
           "EDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 0 0\n2 0 3\n3 4 3\n4 4 0\nEOF\n",
           squareEcho, 0, 0},
    Layout{"no_comment_extra_key_no_eof",
           "NAME: sq4\nTYPE: TSP\nDIMENSION: 4\nEDGE_WEIGHT_TYPE: EUC_2D\n"
           "DISPLAY_DATA_TYPE: COORD_DISPLAY\nNODE_COORD_SECTION\n1 0 0\n2 0 3\n3 4 3\n4 4 0",
           "NAME: sq4.\nCOMMENT: .\nTYPE: TSP.\nDIMENSION: 4.\nEDGE_WEIGHT_TYPE: EUC_2D.\nEOF.\n", 0, 0},
    Layout{"blanks_crlf_exponents",
           "\n\n  NAME:sq4  \r\nCOMMENT:x\r\nTYPE:\tTSP\r\nDIMENSION:  4\r\nEDGE_WEIGHT_TYPE : EUC_2D\r\n"
           "NODE_COORD_SECTION\r\n  1\t0.0e0 0\r\n\r\n 2 0 3.0E+00\r\n3 4e0 3\r\n4 4 0\r\nEOF\r\n",
           "NAME: sq4  .\nCOMMENT: x.\nTYPE: TSP.\nDIMENSION: 4.\nEDGE_WEIGHT_TYPE: EUC_2D.\nEOF.\n", 0, 0},
    Layout{"no_edge_weight_type",
           "NAME: sq4\nCOMMENT: x\nTYPE: TSP\nDIMENSION: 4\nNODE_COORD_SECTION\n1 0 0\n2 0 3\n3 4 3\n4 4 0\n",
           "NAME: sq4.\nCOMMENT: x.\nTYPE: TSP.\nDIMENSION: 4.\nEDGE_WEIGHT_TYPE: .\nEOF.\n", 0, 0},
    Layout{"edge_weight_type_trailing_blanks",
           "NAME: sq4\nCOMMENT: x\nTYPE: TSP\nDIMENSION: 4\nEDGE_WEIGHT_TYPE:EUC_2D  \nNODE_COORD_SECTION\n"
           "1 0 0\n2 0 3\n3 4 3\n4 4 0\n",
           "NAME: sq4.\nCOMMENT: x.\nTYPE: TSP.\nDIMENSION: 4.\nEDGE_WEIGHT_TYPE: EUC_2D  .\nEOF.\n", 0, 0},
    Layout{"numbers_ignored",
           "NAME: n\nCOMMENT: c\nTYPE: TSP\nDIMENSION: 4\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n"
           "3 1.0 2.0\n3 0 3\n3 4 3\n3 4 0\nDISPLAY_DATA_SECTION\n1 1 1\n",
           "NAME: n.\nCOMMENT: c.\nTYPE: TSP.\nDIMENSION: 4.\nEDGE_WEIGHT_TYPE: EUC_2D.\nEOF.\n", 1.0, 2.0}),
  [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// One damaged file and the part of the error text it must produce. The message is plain text, as
// the test escapes it before matching.
struct Damage
{
  const char* name;
  std::string content;
  std::string message;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedInstance : public ::testing::TestWithParam<Damage> {};

const char* const head = "NAME: d\nTYPE: TSP\nEDGE_WEIGHT_TYPE: EUC_2D\n";

TEST_P(DamagedInstance, EndsWithItsMessage)
{
  const Damage& d = GetParam();
  std::string path = writeFile(std::string(d.name) + ".tsp", d.content);
  // The load runs in a child process, so its exit doesn't end the test program, and the pattern is
  // matched against the child's standard error. The gap after the path lets a row leave out the
  // line number when it isn't the point.
  EXPECT_EXIT(loadData(path.c_str()), ::testing::ExitedWithCode(1),
              literal("Error in '" + path + "': ") + ".*" + literal(d.message));
}

INSTANTIATE_TEST_SUITE_P(
  Files, DamagedInstance,
  ::testing::Values(
    Damage{"no_dimension", std::string(head) + "NODE_COORD_SECTION\n1 0 0\n", "DIMENSION missing"},
    Damage{"word_dimension", std::string(head) + "DIMENSION: four\nNODE_COORD_SECTION\n",
           "line 4: DIMENSION 'four' is not a number"},
    Damage{"trailing_dimension", std::string(head) + "DIMENSION: 4x\nNODE_COORD_SECTION\n",
           "DIMENSION '4x' is not a number"},
    Damage{"zero_dimension", std::string(head) + "DIMENSION: 0\nNODE_COORD_SECTION\n",
           "DIMENSION 0 is below 1"},
    Damage{"negative_dimension", std::string(head) + "DIMENSION: -3\nNODE_COORD_SECTION\n",
           "DIMENSION -3 is below 1"},
    Damage{"huge_dimension", std::string(head) + "DIMENSION: 16378\nNODE_COORD_SECTION\n",
           "DIMENSION 16378 is above 16377"},
    Damage{"absurd_dimension", std::string(head) + "DIMENSION: 99999999999999999999\nNODE_COORD_SECTION\n",
           "is above 16377"},
    Damage{"twice_dimension", std::string(head) + "DIMENSION: 2\nDIMENSION: 3\nNODE_COORD_SECTION\n",
           "line 5: DIMENSION given twice"},
    Damage{"no_section", std::string(head) + "DIMENSION: 2\n", "the file ends before NODE_COORD_SECTION"},
    Damage{"eof_before_section", std::string(head) + "DIMENSION: 2\nEOF\n",
           "the file ends before NODE_COORD_SECTION"},
    Damage{"explicit_weights", std::string(head) + "DIMENSION: 2\nEDGE_WEIGHT_SECTION\n0 1\n",
           "line 5: 'EDGE_WEIGHT_SECTION' found where NODE_COORD_SECTION was expected"},
    Damage{"long_field", "NAME: " + std::string(2000, 'a') + "\n", "header field longer than 1007"},
    Damage{"no_line_ends", std::string(100000, 'x'), "header field longer than 1007"},
    Damage{"short_line", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\n2 5\nEOF\n",
           "line 7: coordinate line too short"},
    Damage{"long_line", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0 0\n2 5 5\n",
           "line 6: coordinate line with more than a number, x and y"},
    Damage{"word_coordinate", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\n2 five 5\n",
           "line 7: x coordinate 'five' is not a number"},
    Damage{"word_number", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\nb 5 5\n",
           "city number 'b' is not an integer"},
    Damage{"nan_coordinate", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 nan\n2 5 5\n",
           "line 6: coordinate not finite"},
    Damage{"inf_coordinate", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 1e999\n2 5 5\n",
           "coordinate not finite"},
    Damage{"too_few_eof", std::string(head) + "DIMENSION: 3\nNODE_COORD_SECTION\n1 0 0\n2 5 5\nEOF\n",
           "EOF after 2 of 3 coordinate lines"},
    Damage{"too_few_end", std::string(head) + "DIMENSION: 3\nNODE_COORD_SECTION\n1 0 0\n",
           "the file ends after 1 of 3 coordinate lines"},
    Damage{"too_many", std::string(head) + "DIMENSION: 1\nNODE_COORD_SECTION\n1 0 0\n2 5 5\nEOF\n",
           "line 7: more coordinate lines than DIMENSION 1"},
    // Distances other than EUC_2D would be measured wrongly.
    Damage{"att_type", "NAME: att\nTYPE: TSP\nDIMENSION: 2\nEDGE_WEIGHT_TYPE: ATT\nNODE_COORD_SECTION\n1 0 0\n2 5 5\n",
           "EDGE_WEIGHT_TYPE 'ATT' is not read: only EUC_2D distances are computed"},
    Damage{"ceil_type", "EDGE_WEIGHT_TYPE : CEIL_2D\nDIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\n2 5 5\n",
           "EDGE_WEIGHT_TYPE 'CEIL_2D' is not read"},
    Damage{"explicit_type", "DIMENSION: 2\nEDGE_WEIGHT_TYPE: EXPLICIT\nNODE_COORD_SECTION\n",
           "EDGE_WEIGHT_TYPE 'EXPLICIT' is not read"},
    // A number field is a number only when read whole, NUL bytes included.
    Damage{"nul_dimension", std::string(head) + "DIMENSION: 8" + std::string(1, '\0') + "junk\nNODE_COORD_SECTION\n",
           "line 4: DIMENSION '8\\0junk' is not a number"},
    Damage{"nul_coordinate",
           std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\n2 5" + std::string(1, '\0') + "junk 5\n",
           "line 7: x coordinate '5\\0junk' is not a number"},
    Damage{"nul_city_number",
           std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1" + std::string(1, '\0') + " 0 0\n2 5 5\n",
           "line 6: city number '1\\0' is not an integer"},
    // Control and non-ASCII bytes are escaped, not sent to the terminal.
    Damage{"control_dimension", std::string(head) + "DIMENSION: 8\x01\x1b[31m\x7f\xff\nNODE_COORD_SECTION\n",
           "line 4: DIMENSION '8\\x01\\x1b[31m\\x7f\\xff' is not a number"},
    Damage{"control_coordinate",
           std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\n2 5\x02\x1b 5\n",
           "line 7: x coordinate '5\\x02\\x1b' is not a number"},
    Damage{"overflow", std::string(head) + "DIMENSION: 2\nNODE_COORD_SECTION\n1 0 0\n2 1e9 0\n",
           "could overflow the int fitness"}),
  [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(InstanceReader, EchoEscapesControlBytes)
{
  const std::string text = std::string("NAME: a\x07") + std::string(1, '\0') + "b\tc\x9b\n"
                           + "COMMENT: \x1b]0;title\x07\nTYPE: TSP\nDIMENSION: 1\nEDGE_WEIGHT_TYPE: EUC_2D\n"
                           + "NODE_COORD_SECTION\n1 2 3\n";
  std::string path = writeFile("control.tsp", text);
  ::testing::internal::CaptureStdout();
  loadData(path.c_str());
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("NAME: a\\x07\\0b\\tc\\x9b.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("COMMENT: \\x1b]0;title\\x07.\n"), std::string::npos) << out;
  for (char c : out)
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "raw byte " << int(static_cast<unsigned char>(c));
}

TEST(InstanceReader, HeaderFieldsUpToTheBufferSize)
{
  const std::string longest(maxFieldLength, 'c');
  const std::string body = "TYPE: TSP\nDIMENSION: 1\nEDGE_WEIGHT_TYPE: EUC_2D\nNODE_COORD_SECTION\n1 2 3\n";
  std::string path = writeFile("longest.tsp", "NAME: one\nCOMMENT: " + longest + "\n" + body);
  ::testing::internal::CaptureStdout();
  loadData(path.c_str());
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("COMMENT: " + longest + ".\n"), std::string::npos);
  EXPECT_EQ(numNodes, 1u);
  EXPECT_DOUBLE_EQ(Y_coord[0], 3.0);

  path = writeFile("too_long.tsp", "NAME: one\nCOMMENT: " + longest + "c\n" + body);
  EXPECT_EXIT(loadData(path.c_str()), ::testing::ExitedWithCode(1),
              "line 2: header field longer than 1007 characters");
}

TEST(InstanceReader, UnopenableFilesEndTheProcess)
{
  EXPECT_EXIT(loadData(""), ::testing::ExitedWithCode(1), "^Can't open ''\\.\n$");
  EXPECT_EXIT(loadData("/nonexistent/x.tsp"), ::testing::ExitedWithCode(1),
              "^Can't open '/nonexistent/x\\.tsp'\\.\n$");
  EXPECT_EXIT(loadOptimumRoute("/nonexistent/x.tour"), ::testing::ExitedWithCode(1),
              "^Can't open '/nonexistent/x\\.tour'\\.\n$");
}

// A FIFO would block the job for ever and a device feed it without end: both
// readers refuse anything but a regular file before reading, and follow a
// link to one.
TEST(InstanceReader, OnlyRegularFilesAreRead)
{
  const std::string fifo = tempDir() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string fifoLink = tempDir() + "/fifo-link";
  ASSERT_EQ(symlink(fifo.c_str(), fifoLink.c_str()), 0);
  const std::vector<std::string> refused = {fifo, fifoLink, "/dev/zero", tempDir()};
  for (const std::string& path : refused)
  {
    SCOPED_TRACE(path);
    const std::string message = "^Can't open '" + literal(path) + "' \\(not a regular file\\)\\.\n$";
    EXPECT_EXIT(loadData(path.c_str()), ::testing::ExitedWithCode(1), message);
    EXPECT_EXIT(loadOptimumRoute(path.c_str()), ::testing::ExitedWithCode(1), message);
  }
  const std::string inst = writeFile("linked.tsp", square);
  const std::string link = tempDir() + "/link.tsp";
  ASSERT_EQ(symlink(inst.c_str(), link.c_str()), 0);
  ::testing::internal::CaptureStdout();
  loadData(link.c_str());
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(numNodes, 4u);
}

class TourReader : public ::testing::Test
{
protected:
  // Runs before each test of the fixture. A tour is checked against the loaded instance and
  // measured with its distances, so the instance must come first. The output is captured only to
  // keep it out of the test log.
  void SetUp()
  {
    std::string path = writeFile("square.tsp", square);
    ::testing::internal::CaptureStdout();
    loadData(path.c_str());
    ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(TourReader, ReadsTheLayoutsRealToursUse)
{
  // Entries may be spread over lines in any way, and the final -1 may be absent when the file ends
  // right after the last city.
  const std::vector<std::string> tours = {
    "NAME : t\nCOMMENT : c\nTYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n1\n3\n2\n4\n-1\nEOF\n",
    "NAME : t\nTYPE : TOUR\nDIMENSION : 4\nTOUR_SECTION\n1 3\n2 4 -1\n",  // no COMMENT, no EOF
    "DIMENSION: 4\nTOUR_SECTION\n1\n3\n2\n4\n",                           // bare minimum
  };
  for (std::size_t i = 0; i < tours.size(); ++i)
  {
    std::string path = writeFile("t" + std::to_string(i) + ".tour", tours[i]);
    ::testing::internal::CaptureStdout();
    loadOptimumRoute(path.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Loading '" + path + "'.\nThe length of the best route is 18.\n");
    // Files count cities from 1 and the route from 0, so 1 3 2 4 is stored as 0 2 1 3. That order
    // crosses the rectangle twice, which gives the 18 printed above. The global opt_route must
    // hold the new tour after each load.
    EXPECT_EQ(static_cast<const std::vector<unsigned>&>(opt_route), (std::vector<unsigned>{0, 2, 1, 3}));
  }
}

TEST_F(TourReader, RefusesToursThatAreNotAPermutationOfTheInstance)
{
  // Each pair holds a file's text and the message it must end with. The NUL cases matter because a
  // conversion that stops at the NUL would read 2, -1 or 4, each of them valid in its place. A
  // fifth entry is refused even when it names an existing city, as only -1 may follow the fourth.
  const std::vector<std::pair<std::string, std::string>> cases = {
    {"DIMENSION: 5\nTOUR_SECTION\n1 2 3 4 5 -1\n", "DIMENSION 5 differs from the instance's 4 cities"},
    {"TYPE: TOUR\nTOUR_SECTION\n1 2 3 4 -1\n", "DIMENSION missing"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2 3 3 -1\n", "line 3: city 3 appears twice in the tour"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2\n0 3 -1\n", "line 4: city 0 is not between 1 and 4"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2 5 3 -1\n", "city 5 is not between 1 and 4"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2 x 3 -1\n", "tour entry 'x' is not a city number"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2 3 -1\nEOF\n", "the tour ends after 3 of 4 entries"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2\n", "the file ends after 2 of 4 tour entries"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2 3 4 2 -1\n", "'2' where the terminator -1 after 4 entries was expected"},
    {"DIMENSION: 4\nNAME: " + std::string(1500, 'n') + "\nTOUR_SECTION\n", "header field longer than 1007"},
    {"DIMENSION: 4\nTOUR_SECTION\n1\n2" + std::string(1, '\0') + "9\n3 4 -1\n",
     "line 4: tour entry '2\\09' is not a city number"},
    {"DIMENSION: 4\nTOUR_SECTION\n1 2 3 4 -1" + std::string(1, '\0') + "\n",
     "line 3: '-1\\0' where the terminator -1 after 4 entries was expected"},
    {"NAME: t\nDIMENSION: 4" + std::string(1, '\0') + "\nTOUR_SECTION\n1 2 3 4 -1\n",
     "line 2: DIMENSION '4\\0' is not a number"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
  {
    std::string path = writeFile("bad" + std::to_string(i) + ".tour", cases[i].first);
    // Each load happens in a child process, so every case starts from the instance that SetUp
    // loaded, whatever the failed load before it had changed.
    EXPECT_EXIT(loadOptimumRoute(path.c_str()), ::testing::ExitedWithCode(1),
                literal("Error in '" + path + "': ") + ".*" + literal(cases[i].second))
      << cases[i].first;
  }
}

TEST(Parameters, InstanceAndOptionalTourFromTheCommandLine)
{
  std::string inst = writeFile("p.tsp", square);
  std::string tour = writeFile("p.tour", "DIMENSION : 4\nTOUR_SECTION\n1 2 3 4 -1\nEOF\n");
  std::string instArg = "--inst=" + inst;
  std::string tourArg = "--optimumTour=" + tour;
  {
    char* argv[] = {const_cast<char*>("solver"), &instArg[0], &tourArg[0]};
    ::testing::internal::CaptureStdout();
    loadParameters(3, argv);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Loading '" + inst + "'.\n" + squareEcho + "Loading '" + tour +
                "'.\nThe length of the best route is 14.\n");
  }
  {
    char* argv[] = {const_cast<char*>("solver"), &instArg[0]};
    ::testing::internal::CaptureStdout();
    loadParameters(2, argv);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Loading '" + inst + "'.\n" + squareEcho);
  }
  char* argv[] = {const_cast<char*>("solver")};
  EXPECT_EXIT(loadParameters(1, argv), ::testing::ExitedWithCode(1), "Can't open ''\\.\n");
  // Given empty (a script's unset variable), a name is refused by option,
  // not read as no file.
  for (const char* word : {"--inst=", "--optimumTour="})
  {
    std::string arg = word;
    std::string name = arg.substr(0, arg.size() - 1);
    char* empty[] = {const_cast<char*>("solver"), &instArg[0], &arg[0]};
    EXPECT_EXIT(loadParameters(3, empty), ::testing::ExitedWithCode(1),
                "^" + name + ": an empty value names no file or folder\n$");
  }
}
}  // namespace
