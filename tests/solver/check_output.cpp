// Checks what a finished run of the TSP solver wrote, one file per rank
// (<dir>/out.<rank>, as mpiexec -outfile-pattern writes them):
//   - rank 1 ends with the two result blocks, character for character: a line
//     end, "Result before the local search", a line end, ten times a line end
//     and a fitness; the same for "Result after the local search"; no line
//     end after the last fitness;
//   - each block sorted best first, every fitness of the second block at least
//     the one in the same position of the first;
//   - no other rank prints any of it;
//   - optionally: no fitness better than the instance's optimum (computed
//     here: the polygon's perimeter, or by brute force for a few cities), every
//     fitness after the local search equal to it, and the optimum-tour line
//     printed once by every rank (without --optimum-line: by none).
//
// usage: solver-check-output <dir> <np> [--instance=<file>] [--polygon | --brute-force]
//                            [--all-optimal] [--optimum-line]
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

void fail(const std::string& what) {
  std::cerr << "FAIL: " << what << "\n";
  ++failures;
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Reads "\n<int>" ten times from text at pos; false with a reason otherwise.
bool readBlock(const std::string& text, std::size_t& pos, std::vector<long>& values, std::string& why) {
  values.clear();
  for (int k = 0; k < 10; ++k) {
    if (pos >= text.size() || text[pos] != '\n') {
      why = "fitness " + std::to_string(k + 1) + " is not preceded by a line end";
      return false;
    }
    ++pos;
    std::size_t end = pos;
    if (end < text.size() && text[end] == '-') ++end;
    const std::size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == digits) {
      why = "fitness " + std::to_string(k + 1) + " is not a decimal integer";
      return false;
    }
    values.push_back(std::stol(text.substr(pos, end - pos)));
    pos = end;
  }
  return true;
}

struct City {
  double x, y;
};

// The TSPLIB EUC_2D header and coordinates, enough for our own instances.
bool readInstance(const std::string& path, std::vector<City>& cities) {
  std::ifstream in(path);
  std::string line;
  unsigned n = 0;
  while (std::getline(in, line)) {
    if (line.rfind("DIMENSION", 0) == 0) n = static_cast<unsigned>(std::stoul(line.substr(line.find(':') + 1)));
    if (line.rfind("NODE_COORD_SECTION", 0) == 0) break;
  }
  for (unsigned k = 0; k < n; ++k) {
    unsigned id;
    City c;
    if (!(in >> id >> c.x >> c.y)) return false;
    cities.push_back(c);
  }
  return n > 0;
}

long distance(const City& a, const City& b) {
  return static_cast<long>(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)) + 0.5);
}

long tourLength(const std::vector<City>& cities, const std::vector<unsigned>& tour) {
  long sum = 0;
  for (std::size_t i = 0; i < tour.size(); ++i) sum += distance(cities[tour[i]], cities[tour[(i + 1) % tour.size()]]);
  return sum;
}

long bruteForce(const std::vector<City>& cities) {
  std::vector<unsigned> tour(cities.size());
  std::iota(tour.begin(), tour.end(), 0u);
  long best = std::numeric_limits<long>::max();
  do best = std::min(best, tourLength(cities, tour));
  while (std::next_permutation(tour.begin() + 1, tour.end()));
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: solver-check-output <dir> <np> [--instance=<file>] [--polygon | --brute-force] "
                 "[--all-optimal] [--optimum-line]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const int np = std::atoi(argv[2]);
  std::string instance;
  bool polygon = false, brute = false, allOptimal = false, optimumLine = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--instance=", 0) == 0) instance = a.substr(11);
    else if (a == "--polygon") polygon = true;
    else if (a == "--brute-force") brute = true;
    else if (a == "--all-optimal") allOptimal = true;
    else if (a == "--optimum-line") optimumLine = true;
    else {
      std::cerr << "unknown argument " << a << "\n";
      return 2;
    }
  }

  long optimum = -1;
  if (polygon || brute) {
    std::vector<City> cities;
    if (!readInstance(instance, cities)) {
      std::cerr << "cannot read the instance '" << instance << "'\n";
      return 2;
    }
    if (polygon) {
      std::vector<unsigned> tour(cities.size());
      std::iota(tour.begin(), tour.end(), 0u);
      optimum = tourLength(cities, tour);
    } else {
      if (cities.size() > 11) {
        std::cerr << "too many cities for brute force\n";
        return 2;
      }
      optimum = bruteForce(cities);
    }
    std::cout << "optimum tour length " << optimum << "\n";
  }

  const std::string before = "\nResult before the local search\n", after = "\nResult after the local search\n";
  for (int r = 0; r < np; ++r) {
    std::string out;
    if (!readFile(dir + "/out." + std::to_string(r), out)) {
      fail("no standard output file of rank " + std::to_string(r));
      continue;
    }
    if (optimumLine) {
      const std::string line = "The length of the best route is " + std::to_string(optimum) + ".\n";
      std::size_t count = 0;
      for (std::size_t p = out.find(line); p != std::string::npos; p = out.find(line, p + 1)) ++count;
      if (count != 1) fail("rank " + std::to_string(r) + " prints '" + line.substr(0, line.size() - 1) + "' " +
                           std::to_string(count) + " times");
    } else if (out.find("The length of the best route is") != std::string::npos) {
      fail("rank " + std::to_string(r) + " prints an optimum line, though no optimum tour was given");
    }
    if (out.find("Loading '") == std::string::npos || out.find("EOF.\n") == std::string::npos)
      fail("rank " + std::to_string(r) + " does not show the instance's reading lines");
    if (r != 1) {
      if (out.find("Result before") != std::string::npos || out.find("Result after") != std::string::npos)
        fail("rank " + std::to_string(r) + " prints a result block");
      continue;
    }

    const std::size_t start = out.rfind(before);
    if (start == std::string::npos) {
      fail("rank 1 prints no '" + before.substr(1, before.size() - 2) + "' header");
      continue;
    }
    std::size_t pos = start + before.size();
    std::vector<long> first, second;
    std::string why;
    if (!readBlock(out, pos, first, why)) {
      fail("first block: " + why);
      continue;
    }
    if (out.compare(pos, after.size(), after) != 0) {
      fail("the second header does not follow the first block's last fitness");
      continue;
    }
    pos += after.size();
    if (!readBlock(out, pos, second, why)) {
      fail("second block: " + why);
      continue;
    }
    if (pos != out.size()) fail("rank 1 writes something after the last fitness: '" + out.substr(pos) + "'");
    if (out.find("Result", 0) != start + 1) fail("rank 1 prints a result header more than once");

    for (int k = 0; k < 10; ++k) {
      if (k > 0 && first[k] > first[k - 1]) fail("the first block is not sorted best first");
      if (k > 0 && second[k] > second[k - 1]) fail("the second block is not sorted best first");
      if (second[k] < first[k])
        fail("fitness " + std::to_string(k + 1) + " after the local search (" + std::to_string(second[k]) +
             ") is worse than before (" + std::to_string(first[k]) + ")");
      if (optimum >= 0 && (first[k] > -optimum || second[k] > -optimum))
        fail("a fitness is better than the optimum " + std::to_string(-optimum));
      if (allOptimal && second[k] != -optimum)
        fail("fitness " + std::to_string(second[k]) + " after the local search is not the optimum " +
             std::to_string(-optimum));
    }
    std::cout << "before:";
    for (long f : first) std::cout << ' ' << f;
    std::cout << "\nafter: ";
    for (long f : second) std::cout << ' ' << f;
    std::cout << "\n";
  }
  return failures == 0 ? 0 : 1;
}
