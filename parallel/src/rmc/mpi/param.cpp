#include "param.h"

#include <stdexcept>
#include <string>

#include "node.h"
#include "schema.h"
#include "vyParser.h"

vyValueParam<std::string>& declareSchemaParameter(vyParser& parser) {
  vyValueParam<std::string>& schema = parser.getORcreateParam(std::string("schema.xml"), "schema", "?", 0, "", false);
  // "--schema=" would silently stand for schema.xml.
  parser.refuseEmptyName(schema);
  return schema;
}

void loadRMCParameters(int& argc, char**& argv) {
  std::string file;
  try {
    vyParser parser(static_cast<unsigned>(argc), argv, "", "param-file", 'p');
    file = declareSchemaParameter(parser).value();
  } catch (const std::exception& e) {
    fatalError(std::string("runtime options: ") + e.what() + "\n");
  }
  loadSchema(file.c_str());
}
