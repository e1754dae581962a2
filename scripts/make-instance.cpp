// Writes TSP instances of our own in the TSPLIB layout (EUC_2D), so that the
// bundled instance, the tests and the benchmark never depend on outside data.
//
//   make-instance random <cities> <seed> [name]        random cities in a 10000 x 10000 square
//   make-instance polygon <cities> <radius> [name]     a regular polygon centred at (radius, radius)
//   make-instance polygon-tour <cities> [name]         the optimum tour of that polygon (1 2 ... n)
//
// Output goes to standard output. Random coordinates are integers drawn from
// std::mt19937_64, whose sequence is fixed by the standard, so a given seed
// gives the same file everywhere.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: make-instance random <cities> <seed> [name]\n"
               "       make-instance polygon <cities> <radius> [name]\n"
               "       make-instance polygon-tour <cities> [name]\n");
  return 2;
}

bool toUnsigned(const char* text, unsigned long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoul(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && text[0] != '-';
}

void header(const std::string& name, const std::string& comment, const char* type, unsigned long n) {
  std::printf("NAME : %s\n", name.c_str());
  std::printf("COMMENT : %s\n", comment.c_str());
  std::printf("TYPE : %s\n", type);
  std::printf("DIMENSION : %lu\n", n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string kind = argv[1];
  unsigned long n = 0;
  if (!toUnsigned(argv[2], n) || n == 0 || n > 1000000) {
    std::fprintf(stderr, "make-instance: the city count must be a number from 1 to 1000000, not '%s'\n", argv[2]);
    return 2;
  }

  if (kind == "random") {
    unsigned long seed = 0;
    if (argc < 4 || !toUnsigned(argv[3], seed)) return usage();
    const std::string name = argc > 4 ? argv[4] : "random" + std::to_string(n);
    header(name, std::to_string(n) + " random cities in a 10000 x 10000 square (seed " + std::to_string(seed) +
                     "), made by make-instance",
           "TSP", n);
    std::printf("EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n");
    std::mt19937_64 gen(seed);
    for (unsigned long k = 1; k <= n; ++k) {
      const unsigned long x = gen() % 10000, y = gen() % 10000;
      std::printf("%lu %lu %lu\n", k, x, y);
    }
    std::printf("EOF\n");
    return 0;
  }

  if (kind == "polygon") {
    unsigned long radius = 0;
    if (argc < 4 || !toUnsigned(argv[3], radius) || radius == 0) return usage();
    const std::string name = argc > 4 ? argv[4] : "polygon" + std::to_string(n);
    header(name, "regular polygon of " + std::to_string(n) + " cities, radius " + std::to_string(radius) +
                     ", made by make-instance",
           "TSP", n);
    std::printf("EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n");
    const double pi = std::acos(-1.0), r = static_cast<double>(radius);
    for (unsigned long k = 0; k < n; ++k) {
      const double a = 2.0 * pi * static_cast<double>(k) / static_cast<double>(n);
      std::printf("%lu %.3f %.3f\n", k + 1, r + r * std::cos(a), r + r * std::sin(a));
    }
    std::printf("EOF\n");
    return 0;
  }

  if (kind == "polygon-tour") {
    const std::string name = argc > 3 ? argv[3] : "polygon" + std::to_string(n) + ".opt.tour";
    header(name, "optimum tour of the regular polygon, made by make-instance", "TOUR", n);
    std::printf("TOUR_SECTION\n");
    for (unsigned long k = 1; k <= n; ++k) std::printf("%lu\n", k);
    std::printf("-1\nEOF\n");
    return 0;
  }
  return usage();
}
