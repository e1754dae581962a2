#ifndef FLOWSHOP_OBJECTIVE_VECTOR_TRAITS_H
#define FLOWSHOP_OBJECTIVE_VECTOR_TRAITS_H

// Two objectives, both minimised: 0 is the makespan, 1 the total tardiness.
class FlowShopObjectiveVectorTraits
{
public:
  static unsigned nObjectives();
  static bool minimizing(int i);
  static bool maximizing(int i);
};

#endif
