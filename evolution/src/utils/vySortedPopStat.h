#ifndef VY_SORTED_POP_STAT_H
#define VY_SORTED_POP_STAT_H

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vyStat.h"

// The text forms of the best individuals, best first, one per line.
template <class Individual>
class vySortedPopStat : public vySortedStat<Individual, std::string> {
 public:
  // howMany 0 shows the whole population; more than there are shows them all.
  explicit vySortedPopStat(unsigned howMany = 0, std::string name = "")
      : vySortedStat<Individual, std::string>("", name), combien(howMany) {}

  void operator()(const std::vector<const Individual*>& sorted) override {
    this->value().clear();
    std::size_t n = combien == 0 || combien > sorted.size() ? sorted.size() : combien;
    std::ostringstream os;
    for (std::size_t i = 0; i < n; ++i) {
      sorted[i]->printOn(os);
      os << "\n";
    }
    this->value() = os.str();
  }

 private:
  std::uint32_t combien;
};

#endif
