#ifndef LQ_MOVE_H
#define LQ_MOVE_H

#include "vyUF.h"

// A move applies itself to a solution. The templates over a move type take
// the solution type (and through it the fitness type) from here.
template <class SolutionType>
class lqMove : public vyUF<SolutionType&, void>
{
public:
  typedef SolutionType Solution;
  typedef typename SolutionType::Fitness Fitness;

  virtual ~lqMove() {}
  virtual void operator()(SolutionType& solution) = 0;
};

#endif
