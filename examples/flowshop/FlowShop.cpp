#include "FlowShop.h"

FlowShop::FlowShop(const std::vector<unsigned>& jobOrder)
{
  static_cast<std::vector<unsigned>&>(*this) = jobOrder;
}

bool isJobOrder(const std::vector<unsigned>& genes, std::size_t n)
{
  if (genes.size() != n)
    return false;
  std::vector<bool> seen(n, false);
  for (unsigned g : genes)
  {
    if (g >= n || seen[g])
      return false;
    seen[g] = true;
  }
  return true;
}
