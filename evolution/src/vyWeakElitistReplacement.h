#ifndef VY_WEAK_ELITIST_REPLACEMENT_H
#define VY_WEAK_ELITIST_REPLACEMENT_H

#include <algorithm>

#include "vyReplacement.h"

// Runs another replacement, then puts the old best parent back over the new
// worst individual if the new generation has nobody as good.
template <class Individual>
class vyWeakElitistReplacement : public vyReplacement<Individual>
{
public:
  explicit vyWeakElitistReplacement(vyReplacement<Individual>& r) : replace(r) {}

  void operator()(vyPop<Individual>& parents, vyPop<Individual>& offspring) override
  {
    if (parents.empty())
    {
      replace(parents, offspring);
      return;
    }
    // max_element and min_element return the first of equals.
    const Individual champion = *std::max_element(parents.begin(), parents.end());
    replace(parents, offspring);
    if (parents.empty())
      return;
    if (*std::max_element(parents.begin(), parents.end()) < champion)
      *std::min_element(parents.begin(), parents.end()) = champion;
  }

private:
  vyReplacement<Individual>& replace;
};

#endif
