// Checks what a finished run of a parallel example wrote, one file per rank
// (<dir>/out.<rank> and err.<rank>, as mpiexec -outfile-pattern writes them):
//   - rank 1 prints exactly <stops> stop lines of the generation limit, then
//     <blocks> blocks: "Final population :", the count, <size> lines of the
//     form "<fitness>  <genes> <g0> <g1> ... " sorted best first, each fitness
//     at most 0 and equal (to printing precision) to the objective at the
//     printed coordinates, then an empty line; nothing else;
//   - every other rank prints nothing but stop lines, <other-stops> in all
//     (the stop line of an island goes to the process that runs it);
//   - optionally rank 1's standard error holds a text (--err=), the standard
//     errors of all ranks together hold a text exactly once (--said-once=),
//     and some debug log (<dir>/log/*) holds (--log-has=) or lacks
//     (--log-lacks=) one.
//
// usage: check_example <dir> <np> --blocks=K --size=N --genes=V --stops=S --maxGen=G
//                      [--other-stops=T] [--err=<text>] [--said-once=<text>]
//                      [--log-has=<text>] [--log-lacks=<text>]
// (a '~' in a text stands for a blank: the test driver splits arguments at
// blanks)
#include <dirent.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

void fail(const std::string& what)
{
  std::cerr << "FAIL: " << what << "\n";
  ++failures;
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size())
  {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
    {
      out.push_back(text.substr(start));
      fail("rank 1's output does not end with a line end");
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

double objective(double x0, double x1) { return -(100 * (x1 - x0 * x0) * (x1 - x0 * x0) + (1 - x0) * (1 - x0)); }

// One member line; false with a reason when it is not of the expected form.
bool checkMember(const std::string& line, unsigned genes, double& fitness, std::string& why)
{
  std::istringstream is(line);
  unsigned n = 0;
  if (!(is >> fitness >> n))
    return why = "no fitness and count", false;
  if (n != genes)
    return why = "count " + std::to_string(n) + ", expected " + std::to_string(genes), false;
  std::vector<double> g(n);
  std::vector<std::string> words(n);
  for (unsigned k = 0; k < n; ++k)
    if (!(is >> words[k]))
      return why = "coordinate " + std::to_string(k) + " missing", false;
    else
      g[k] = std::strtod(words[k].c_str(), nullptr);
  std::string rest;
  if (is >> rest)
    return why = "extra text '" + rest + "'", false;
  std::istringstream head(line);
  std::string fitWord;
  head >> fitWord;
  std::string rebuilt = fitWord + "  " + std::to_string(n) + " ";
  for (const std::string& w : words)
    rebuilt += w + " ";
  if (rebuilt != line)
    return why = "blanks differ from '" + rebuilt + "'", false;
  if (fitness > 0)
    return why = "fitness above 0", false;
  const double expected = objective(g[0], g[1]);
  if (std::fabs(expected - fitness) > 1e-3 * std::max(1.0, std::fabs(fitness)))
    return why = "fitness does not match the coordinates (objective " + std::to_string(expected) + ")", false;
  return true;
}

std::vector<std::string> logFiles(const std::string& dir)
{
  std::vector<std::string> out;
  if (DIR* d = opendir((dir + "/log").c_str()))
  {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.')
        out.push_back(readFile(dir + "/log/" + e->d_name));
    closedir(d);
  }
  return out;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 3)
  {
    std::cerr << "usage: check_example <dir> <np> --blocks=K --size=N --genes=V --stops=S --maxGen=G ...\n";
    return 2;
  }
  const std::string dir = argv[1];
  const int np = std::atoi(argv[2]);
  unsigned blocks = 1, size = 20, genes = 2, stops = 1, maxGen = 100, otherStops = 0;
  std::vector<std::string> errTexts, saidOnce, logHas, logLacks;
  for (int i = 3; i < argc; ++i)
  {
    const std::string a = argv[i];
    auto value = [&](const char* name) { return a.compare(0, std::string(name).size(), name) == 0; };
    std::string v = a.substr(a.find('=') + 1);
    for (char& c : v)
      if (c == '~')
        c = ' ';
    if (value("--blocks="))
      blocks = std::stoul(v);
    else if (value("--size="))
      size = std::stoul(v);
    else if (value("--genes="))
      genes = std::stoul(v);
    else if (value("--stops="))
      stops = std::stoul(v);
    else if (value("--other-stops="))
      otherStops = std::stoul(v);
    else if (value("--maxGen="))
      maxGen = std::stoul(v);
    else if (value("--err="))
      errTexts.push_back(v);
    else if (value("--log-has="))
      logHas.push_back(v);
    else if (value("--log-lacks="))
      logLacks.push_back(v);
    else if (value("--said-once="))
      saidOnce.push_back(v);
    else
    {
      std::cerr << "check_example: unknown argument " << a << "\n";
      return 2;
    }
  }

  const std::string stopLine = "STOP in vyGenContinue: Reached maximum number of generations [" +
                               std::to_string(maxGen) + "/" + std::to_string(maxGen) + "]";
  unsigned elsewhere = 0;
  for (int r = 0; r < np; ++r)
  {
    if (r == 1)
      continue;
    const std::string text = readFile(dir + "/out." + std::to_string(r));
    std::istringstream is(text);
    std::string line;
    while (std::getline(is, line))
      if (line == stopLine)
        ++elsewhere;
      else
        fail("rank " + std::to_string(r) + " printed '" + line + "'");
  }
  if (elsewhere != otherStops)
    fail("the other ranks printed " + std::to_string(elsewhere) + " stop line(s), expected " +
         std::to_string(otherStops));

  const std::vector<std::string> out = lines(readFile(dir + "/out.1"));
  std::size_t at = 0;
  for (unsigned s = 0; s < stops; ++s, ++at)
    if (at >= out.size() || out[at] != stopLine)
      fail("line " + std::to_string(at + 1) + " is not stop line " + std::to_string(s + 1) + ": '" +
           (at < out.size() ? out[at] : "") + "'");
  for (unsigned b = 0; b < blocks && failures == 0; ++b)
  {
    const std::string which = "block " + std::to_string(b + 1) + ": ";
    if (at + size + 3 > out.size())
    {
      fail(which + "rank 1's output ends early");
      break;
    }
    if (out[at++] != "Final population :")
      fail(which + "no 'Final population :' line");
    if (out[at++] != std::to_string(size))
      fail(which + "count line '" + out[at - 1] + "', expected " + std::to_string(size));
    double previous = 0;
    for (unsigned k = 0; k < size; ++k, ++at)
    {
      double fitness = 0;
      std::string why;
      if (!checkMember(out[at], genes, fitness, why))
        fail(which + "member " + std::to_string(k + 1) + " '" + out[at] + "': " + why);
      else if (k > 0 && fitness > previous)
        fail(which + "member " + std::to_string(k + 1) + " is better than the one before it");
      previous = fitness;
    }
    if (out[at++] != "")
      fail(which + "no empty line after the members");
  }
  if (failures == 0 && at != out.size())
    fail("rank 1 printed " + std::to_string(out.size() - at) + " more line(s), starting with '" + out[at] + "'");

  const std::string err1 = readFile(dir + "/err.1");
  for (const std::string& t : errTexts)
    if (err1.find(t) == std::string::npos)
      fail("rank 1's standard error lacks '" + t + "'");
  std::string allErr;
  for (int r = 0; r < np; ++r)
    allErr += readFile(dir + "/err." + std::to_string(r));
  for (const std::string& t : saidOnce)
  {
    std::size_t n = 0;
    for (std::size_t at = allErr.find(t); at != std::string::npos; at = allErr.find(t, at + 1))
      ++n;
    if (n != 1)
      fail("the job said '" + t + "' " + std::to_string(n) + " times, expected once");
  }
  const std::vector<std::string> logs = logFiles(dir);
  for (const std::string& t : logHas)
  {
    bool found = false;
    for (const std::string& l : logs)
      found = found || l.find(t) != std::string::npos;
    if (!found)
      fail("no debug log holds '" + t + "'");
  }
  for (const std::string& t : logLacks)
    for (const std::string& l : logs)
      if (l.find(t) != std::string::npos)
        fail("a debug log holds '" + t + "'");
  return failures == 0 ? 0 : 1;
}
