// The per-worker task slots of a service: made for the process's workers when
// the service is built, and never for a worker the process does not have.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "qhTaskSlots.h"
#include "rmc/mpi/schema.h"

namespace {

// A table as a service built after qh::init makes it, for a process whose
// schema node gives it `workers` workers.
template <class Slot>
std::unique_ptr<qhTaskSlots<Slot>> slotsFor(unsigned workers)
{
  Node node;
  node.num_workers = workers;
  Node* saved = my_node;
  my_node = &node;
  std::unique_ptr<qhTaskSlots<Slot>> slots(new qhTaskSlots<Slot>());
  my_node = saved;
  return slots;
}

TEST(TaskSlots, OneSlotOfItsOwnPerLocalWorker)
{
  std::unique_ptr<qhTaskSlots<std::string>> slots = slotsFor<std::string>(3);
  EXPECT_EQ(slots->size(), 3u);
  std::set<std::string*> distinct;
  for (WORKER_ID w = 1; w <= 3; ++w)
  {
    (*slots)[w] = "task of worker " + std::to_string(w);
    distinct.insert(&(*slots)[w]);
  }
  EXPECT_EQ(distinct.size(), 3u);
  for (WORKER_ID w = 1; w <= 3; ++w)
    EXPECT_EQ((*slots)[w], "task of worker " + std::to_string(w));
}

TEST(TaskSlotsDeathTest, AWorkerTheProcessDoesNotHaveEndsTheProcess)
{
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  struct Case
  {
    unsigned workers;
    WORKER_ID asked;
  } cases[] = {{2, 0}, {2, 3}, {0, 1}}; // no id 0; past the last worker; a service built before the schema
  for (const Case& c : cases)
  {
    std::unique_ptr<qhTaskSlots<int>> slots = slotsFor<int>(c.workers);
    EXPECT_EXIT((*slots)[c.asked], testing::ExitedWithCode(1),
                "no task slot for worker " + std::to_string(c.asked) + "; the service was built for " +
                  std::to_string(c.workers) + " worker")
      << c.workers << " workers, worker " << c.asked;
  }
}

} // namespace
