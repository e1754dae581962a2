// One parallel evaluation of a population as a real MPI job: every process
// builds the same evaluator, runner 1 (on rank 1 in these schemas) runs it,
// and the job's exit code combines every process's test results.
#ifndef TSP_GRAPH_TESTS_EVAL_JOB_H
#define TSP_GRAPH_TESTS_EVAL_JOB_H

#include <gtest/gtest.h>
#include <mpi.h>

#include <atomic>
#include <functional>
#include <vector>

#include "../parallel-runtime/runtime_command_line.h"
#include "qhPopEval.h"
#include "qhWrapper.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "rmc/mpi/node.h"
#include "vyPop.h"

#ifndef VY_TEST_SCHEMAS
#error "VY_TEST_SCHEMAS must name the directory of the test schemas"
#endif

const int evaluatingRank = 1;

// Runs one start-run-finish cycle in which runner 1 evaluates `pop` through
// a qhPopEval over `parts`, merged by `merge`.
template <class Individual>
void evaluateInParallel(const char* schema, std::vector<vyEvalFunc<Individual>*>& parts,
                        qhAggEvalFunc<Individual>& merge, vyPop<Individual>& pop)
{
  RuntimeCommandLine cl("tsp_graph_job", std::string(VY_TEST_SCHEMAS) + "/" + schema);
  qh::init(cl.argc, cl.argv);
  struct Evaluate
  {
    qhPopEval<Individual>* eval;
    void operator()(vyPop<Individual>& p) { (*eval)(p); }
  } evaluate{nullptr};
  qhWrapper runner(evaluate, pop);
  qhPopEval<Individual> popEval(parts, merge);
  popEval.setOwner(runner);
  evaluate.eval = &popEval;
  qh::run();
  qh::finalize();
  EXPECT_EQ(popEval.pendingResults(), 0u);
}

// Each process's value, gathered on every process after the run.
inline std::vector<long> perRank(long mine)
{
  const int n = getNumberOfNodes();
  std::vector<long> local(n, 0), all(n, 0);
  local[getNodeRank()] = mine;
  MPI_Allreduce(local.data(), all.data(), n, MPI_LONG, MPI_SUM, MPI_COMM_WORLD);
  return all;
}

// Ranks whose workers ran at least one task.
inline int ranksThatWorked(long tasksHere)
{
  int ranks = 0;
  for (long t : perRank(tasksHere))
    ranks += t > 0;
  return ranks;
}

inline int runJob(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  int any = 0;
  MPI_Allreduce(&failed, &any, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  return any;
}

#endif
