#ifndef VY_PARALLEL_QH_WRAPPER_H
#define VY_PARALLEL_QH_WRAPPER_H

#include "runner.h"

// Turns an algorithm that runs on a piece of data (an evolutionary algorithm,
// a swarm or a multi-start, each on its population) into a runner: the
// algorithm runs once per run on the runner's thread, on the process(es) the
// schema gives the runner's definition id.
class qhWrapper : public Runner
{
public:
  class AbstractAlgorithm
  {
  public:
    virtual ~AbstractAlgorithm() {}
    virtual void operator()() {}
  };

  template <class AlgorithmType, class ArgumentType>
  class Algorithm : public AbstractAlgorithm
  {
  public:
    Algorithm(AlgorithmType& algorithm, ArgumentType& data) : algorithm(algorithm), data(data) {}
    void operator()() override { algorithm(data); }

  private:
    AlgorithmType& algorithm;
    ArgumentType& data;
  };

  // The runner part comes first, so the wrapper takes the next key and the
  // next definition id.
  template <class AlgorithmType, class ArgumentType>
  qhWrapper(AlgorithmType& algorithm, ArgumentType& data)
    : Runner(), binding(new Algorithm<AlgorithmType, ArgumentType>(algorithm, data))
  {
  }

  ~qhWrapper() override { delete binding; }

  qhWrapper(const qhWrapper&) = delete;
  qhWrapper& operator=(const qhWrapper&) = delete;

  void run() override { (*binding)(); }

private:
  AbstractAlgorithm* binding;
};

#endif
