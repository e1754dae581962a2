#include "data.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "node.h"
#include "tsp_reader.h"
#include "vyParser.h"

void declareData(vyParser& parser)
{
  parser.refuseEmptyName(parser.getORcreateParam(std::string(""), "inst", "Path of the instance", 0, "", false));
}

void loadData(vyParser& parser)
{
  declareData(parser);
  loadData(parser.getParamWithLongName("inst")->getValue().c_str());
}

void loadData(const char* path)
{
  TspReader reader(path);
  std::map<std::string, std::string> header;
  reader.readHeader({"NAME", "COMMENT", "TYPE", "DIMENSION", "EDGE_WEIGHT_TYPE"}, {"DIMENSION"},
                    "NODE_COORD_SECTION", header);

  // Looked up before the echo below, which enters missing keys as empty.
  const bool typeGiven = header.count("EDGE_WEIGHT_TYPE") != 0;

  // Echoed in one fixed order whatever the file's, a missing line as empty,
  // with control and non-printable bytes escaped.
  std::printf("NAME: %s.\n", printable(header["NAME"]).c_str());
  std::printf("COMMENT: %s.\n", printable(header["COMMENT"]).c_str());
  std::printf("TYPE: %s.\n", printable(header["TYPE"]).c_str());
  std::printf("DIMENSION: %s.\n", printable(header.count("DIMENSION") ? header["DIMENSION"] : "").c_str());
  std::printf("EDGE_WEIGHT_TYPE: %s.\n", printable(header["EDGE_WEIGHT_TYPE"]).c_str());

  // Only EUC_2D distances are computed: any other given type would be
  // measured wrongly (an ATT instance comes out about three times too long).
  const std::string& type = header["EDGE_WEIGHT_TYPE"];
  if (typeGiven && trimmed(type) != "EUC_2D")
    reader.fail("EDGE_WEIGHT_TYPE '" + type + "' is not read: only EUC_2D distances are computed");

  unsigned n = checkedDimension(reader, header, maxNumNodes);
  loadNodes(reader, n);

  // Whatever follows the coordinates (EOF, end of file, another section) is
  // not read, unless it looks like one coordinate line too many.
  std::string line;
  if (reader.nextDataLine(line))
  {
    std::vector<std::string> words = splitWords(line);
    long number = 0;
    double value = 0;
    if (words.size() == 3 && parseInteger(words[0], number) && parseReal(words[1], value) &&
        parseReal(words[2], value))
      reader.failAtLine("more coordinate lines than DIMENSION " + std::to_string(n));
  }
  std::printf("EOF.\n");
  std::fflush(stdout);
}
