#include "schema.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "node.h"
#include "vyRegularFile.h"
#include "xml_parser.h"

std::vector<Node> the_schema;
Node* my_node = nullptr;

namespace {

std::string file_name;
// loadGroup and loadNode take their own start tag from here, so they must copy it before calling
// next.
XMLItem current; // the item just read

// Each group's scheduler rank and the line of its start tag, in file order.
std::vector<std::pair<int, int>> group_schedulers;

[[noreturn]] void malformed(const std::string& what, int line) {
  std::string where = "malformed schema file '" + file_name + "'";
  if (line > 0)
    where += " (line " + std::to_string(line) + ")";
  closeXMLDocument();
  fatalError(where + ": " + what + "\n");
}

// The loaders read through this function, so they never have to handle an ERROR or REFUSED item:
// both end the job here.
XMLItem next() {
  current = getNextItem();
  if (current.kind == XMLItem::ERROR)
    malformed("not well-formed XML: " + current.text, current.line);
  if (current.kind == XMLItem::REFUSED)
    malformed(current.text, current.line);
  return current;
}

std::string describe(const XMLItem& item) {
  switch (item.kind) {
  case XMLItem::START: return "<" + item.name + ">";
  case XMLItem::END: return "</" + item.name + ">";
  case XMLItem::TEXT: return "the text \"" + item.text + "\"";
  default: return "the end of the file";
  }
}

bool isStart(const XMLItem& item, const char* name) { return item.kind == XMLItem::START && item.name == name; }
bool isEnd(const XMLItem& item, const char* name) { return item.kind == XMLItem::END && item.name == name; }

// Every element needs its end tag: a self-closed one would otherwise hide
// where its content ends.
void requireEndTag(const XMLItem& item) {
  if (item.empty)
    malformed("<" + item.name + "/> is self-closed; every element needs an explicit end tag", item.line);
}

// A decimal integer, white space around it allowed; false for anything else.
// A number beyond the long long range gives that range's bound.
bool parseDecimal(const std::string& text, long long& value) {
  // [b, e) shrinks to the text without its surrounding blanks; a text of blanks alone ends with b
  // == e and is refused below.
  std::size_t b = 0, e = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (b < e && blank(text[b]))
    b++;
  while (e > b && blank(text[e - 1]))
    e--;
  std::size_t i = b;
  // One sign at most. A lone "-" leaves no digit and is refused, and "- 5" fails on its inner
  // blank.
  if (i < e && (text[i] == '+' || text[i] == '-'))
    i++;
  if (i == e)
    return false;
  for (std::size_t j = i; j < e; j++)
    if (text[j] < '0' || text[j] > '9')
      return false;
  const std::string digits = text.substr(b, e - b);
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(digits.c_str(), &end, 10);
  // ERANGE is accepted because strtoll then returns the bound of long long, which lets the caller
  // report a number out of range rather than a text that is no number.
  return (errno == 0 || errno == ERANGE) && end != nullptr && *end == '\0';
}

// Parses, then checks lo and hi inclusively. In a job of 4 processes a node name of "7" is refused
// as out of range, with "the job has ranks 0 to 3" as the reason.
long long number(const std::string& text, const std::string& what, long long lo, long long hi,
                 const std::string& range, int line) {
  long long v = 0;
  if (!parseDecimal(text, v))
    malformed(what + " \"" + text + "\" is not a decimal integer", line);
  if (v < lo || v > hi) {
    // Beyond long long the number is named as written, not by its bound.
    std::string shown = std::to_string(v);
    if (v == LLONG_MAX || v == LLONG_MIN) {
      // Both searches find something, since parseDecimal has already accepted at least one digit.
      const std::size_t b = text.find_first_not_of(" \t\n\r"), e = text.find_last_not_of(" \t\n\r");
      shown = text.substr(b, e - b + 1);
    }
    malformed(what + " " + shown + " is out of range (" + range + ")", line);
  }
  return v;
}

// getAttributeValue is not told which element it reads, so the loaders fetch attributes before
// they call next again.
std::string attribute(const char* attr, const char* element, int line) {
  std::string value;
  if (!getAttributeValue(attr, value))
    malformed(std::string("<") + element + "> has no attribute " + attr, line);
  return value;
}

std::string rankRange() {
  return "the job has ranks 0 to " + std::to_string(getNumberOfNodes() - 1);
}

RANK_ID rankAttribute(const char* attr, const char* element, int line) {
  const std::string what = std::string("the ") + attr + " of <" + element + ">";
  return static_cast<RANK_ID>(number(attribute(attr, element, line), what, 0, getNumberOfNodes() - 1,
                                     rankRange(), line));
}

// Whether the file holds nothing but blanks; it is read from the start
// again afterwards.
bool onlyBlanks(int fd) {
  char buf[4096];
  ssize_t got;
  bool blank = true;
  while (blank && (got = read(fd, buf, sizeof buf)) > 0)
    for (ssize_t i = 0; i < got && blank; i++)
      blank = buf[i] == ' ' || buf[i] == '\t' || buf[i] == '\n' || buf[i] == '\r';
  lseek(fd, 0, SEEK_SET);
  return blank;
}

[[noreturn]] void unableToOpen(const char* filename, const std::string& why) {
  // Built as a string: a long path is named whole.
  const std::string reason = vyNotRegularNote(why);
  fatalError(std::string("unable to open '") + filename + "'" + reason + ".\n", 1);
}

} // namespace

void loadSchema(const char* filename) {
  if (filename == nullptr)
    filename = "";
  file_name = filename;
  // Opened here and handed to the XML reader: a FIFO would block the job and
  // a device feed it without end.
  std::string why;
  const int fd = vyOpenRegularForReading(file_name, why);
  if (fd < 0)
    unableToOpen(filename, why);
  if (onlyBlanks(fd)) {
    close(fd);
    fatalError("schema file '" + file_name + "' is empty\n");
  }
  if (!openXMLDocument(fd))
    unableToOpen(filename, "");

  XMLItem first = next();
  if (!isStart(first, "schema"))
    malformed("the first element must be <schema>, not " + describe(first), first.line);
  requireEndTag(first);

  the_schema.clear();
  group_schedulers.clear();
  my_node = nullptr;
  for (;;) {
    XMLItem item = next();
    if (isStart(item, "group"))
      loadGroup();
    else if (isEnd(item, "schema"))
      break;
    else if (item.kind == XMLItem::END_OF_DOCUMENT)
      malformed("the file ends before </schema>", item.line);
    else
      malformed("only <group> elements may appear in <schema>, found " + describe(item), item.line);
  }
  XMLItem after = next();
  if (after.kind != XMLItem::END_OF_DOCUMENT)
    malformed("content after </schema>: " + describe(after), after.line);
  closeXMLDocument();

  // A process is its last node: a scheduler whose last node lies in a group
  // scheduled by another rank would never hand out this group's workers, and
  // every request sent to it would wait for ever.
  for (const std::pair<int, int>& g : group_schedulers) {
    const Node* own = getNodeOfRank(g.first);
    if (own != nullptr && own->rk_sched != g.first)
      malformed("the scheduler " + std::to_string(g.first) + " of the <group> does not schedule it: the last node of rank " +
                std::to_string(g.first) + " is in a group scheduled by " + std::to_string(own->rk_sched),
                g.second);
  }

  for (Node& n : the_schema)
    if (n.rk == getNodeRank())
      my_node = &n;
  if (my_node == nullptr)
    fatalError("schema file '" + file_name + "' has no node for rank " + std::to_string(getNodeRank()) + "\n");
}

// Entered with the group's start tag as the current item, and returns after reading its end tag.
void loadGroup() {
  const XMLItem group = current;
  requireEndTag(group);
  const int rk_sched = rankAttribute("scheduler", "group", group.line);
  // Remembers where this group's nodes begin, so that a node of the same rank in an earlier group
  // does not satisfy the check below. An index stays valid when the vector grows; an iterator
  // might not.
  const std::size_t first = the_schema.size();
  for (;;) {
    XMLItem item = next();
    if (isStart(item, "node"))
      loadNode(rk_sched);
    else if (isEnd(item, "group"))
      break;
    else if (item.kind == XMLItem::END_OF_DOCUMENT)
      malformed("the file ends before </group>", item.line);
    else
      malformed("only <node> elements may appear in <group>, found " + describe(item), item.line);
  }
  // The scheduler's own process must belong to its group, or no process
  // would hand out the group's workers.
  bool found = false;
  for (std::size_t i = first; i < the_schema.size(); i++)
    found = found || the_schema[i].rk == rk_sched;
  if (!found)
    malformed("the scheduler " + std::to_string(rk_sched) + " of the <group> is not a node of that group",
              group.line);
  group_schedulers.emplace_back(rk_sched, group.line);
}

// Entered with the node's start tag as the current item. The node is built locally and appended
// only after its end tag, so the_schema holds complete entries.
void loadNode(int rk_sched) {
  const XMLItem element = current;
  requireEndTag(element);
  Node n;
  n.rk = rankAttribute("name", "node", element.line);
  n.num_workers = static_cast<unsigned int>(
      number(attribute("num_workers", "node", element.line), "the num_workers of <node>", 0,
             MAX_WORKERS_PER_NODE, "0 to " + std::to_string(MAX_WORKERS_PER_NODE), element.line));
  n.rk_sched = rk_sched;
  for (;;) {
    XMLItem item = next();
    if (isStart(item, "runner")) {
      requireEndTag(item);
      // A runner element must yield exactly a text and an end tag; one without an id fails here,
      // on its end tag.
      XMLItem id = next();
      if (id.kind != XMLItem::TEXT)
        malformed("<runner> holds no runner id, found " + describe(id), id.line);
      n.id_run.push_back(static_cast<RUNNER_ID>(
          number(id.text, "the runner id", 1, UINT_MAX, "runner ids run from 1 to " + std::to_string(UINT_MAX),
                 id.line)));
      XMLItem end = next();
      if (!isEnd(end, "runner"))
        malformed("the runner id must be followed by </runner>, found " + describe(end), end.line);
    } else if (isEnd(item, "node")) {
      break;
    } else if (item.kind == XMLItem::END_OF_DOCUMENT) {
      malformed("the file ends before </node>", item.line);
    } else {
      malformed("only <runner> elements may appear in <node>, found " + describe(item), item.line);
    }
  }
  // A rank already present is accepted and both entries stay: getRankOfRunner takes the first node
  // listing a runner, getNodeOfRank the last node of a rank.
  the_schema.push_back(n);
}

// Looks at every node, including those that are not their rank's last. If only an earlier node of
// rank 2 lists runner 5, the result is 2 although isRunnerPlacedOn(2, 5) is false.
RANK_ID getRankOfRunner(RUNNER_ID key) {
  for (const Node& n : the_schema)
    for (RUNNER_ID id : n.id_run)
      if (id == key)
        return n.rk;
  fatalError("runner " + std::to_string(key) + " is not placed on any process by the schema\n");
}

// False as well while no schema is loaded.
bool isScheduleNode() { return my_node != nullptr && my_node->rk == my_node->rk_sched; }

bool isRunnerAssignedLocally(RUNNER_ID key) {
  if (my_node == nullptr)
    return false;
  for (RUNNER_ID id : my_node->id_run)
    if (id == key)
      return true;
  return false;
}

// Returns the address of the element inside the_schema, not of a copy: callers compare it with &n
// to recognise a rank's last node. The next load invalidates it.
const Node* getNodeOfRank(RANK_ID rk) {
  const Node* found = nullptr;
  for (const Node& n : the_schema)
    if (n.rk == rk)
      found = &n;
  return found;
}

bool isRunnerPlacedOn(RANK_ID rk, RUNNER_ID key) {
  const Node* node = getNodeOfRank(rk);
  return node != nullptr && std::find(node->id_run.begin(), node->id_run.end(), key) != node->id_run.end();
}

// The filter must stay the same as in initScheduler, or the count differs from the workers really
// queued. With rank 0 scheduling, rank 0 having 2 workers and rank 1 named with 4 and then 3, the
// result is 2 + 3 = 5 for either rank.
unsigned int workersOfGroupOf(RANK_ID rk) {
  const Node* node = getNodeOfRank(rk);
  if (node == nullptr)
    return 0;
  const int scheduler = node->rk_sched;
  const Node* schedulerNode = getNodeOfRank(scheduler);
  // The scheduler's last node must lie in a group it schedules itself; otherwise nobody hands out
  // these workers and the count is 0.
  if (scheduler < 0 || scheduler >= getNumberOfNodes() || schedulerNode == nullptr ||
      schedulerNode->rk_sched != scheduler)
    return 0;
  unsigned int workers = 0;
  for (const Node& n : the_schema)
    if (n.rk_sched == scheduler && n.rk >= 0 && n.rk < getNumberOfNodes() && getNodeOfRank(n.rk) == &n)
      workers += n.num_workers;
  return workers;
}

// Only the range of int is checked, not that of the job: "-1" gives -1, while "3000000000" ends
// the job.
int getRankFromName(const std::string& name) {
  long long v = 0;
  if (!parseDecimal(name, v) || v < INT_MIN || v > INT_MAX)
    fatalError("\"" + name + "\" is not a rank\n");
  return static_cast<int>(v);
}
