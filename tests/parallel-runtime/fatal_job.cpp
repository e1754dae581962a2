// A two-process job that receives one message it cannot act on; the whole
// job must stop with a message naming the problem. Rank 0 sends the message
// to rank 1 from its main thread before the run starts (its communicator is
// still asleep, so MPI is free), or the run itself produces it.
//
//   fatal_job <case>   (each process writes its error stream to
//                       fatal_job.<case>.<rank>.err)
//
// Two cases end normally: "alone" (one process, no launcher; its runner
// lasts half a second) and "slow-setup" (rank 0 takes a minute before
// qh::run), for the tests of the launcher check.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "cooperative.h"
#include "mess.h"
#include "node.h"
#include "qh_fin.h"
#include "qh_init.h"
#include "qh_run.h"
#include "runtime_test_util.h"
#include "synchron.h"
#include "tags.h"

namespace {

struct Coop : Cooperative {
  std::vector<Cooperative*> members;
  void pack() override { ::pack(1u); }
  void unpack() override {}
  void packSynchronizeReq() override { packSynchronRequest(members); }
};

// Its data takes a minute to pack, on the communicator's thread.
struct StuckCoop : Cooperative {
  void pack() override { std::this_thread::sleep_for(std::chrono::seconds(60)); }
  void unpack() override {}
  void packSynchronizeReq() override {}
};

void craft(const std::string& which) {
  if (which == "service-key") {
    initMessage(TASK_RESULT_TAG);
    pack(999u);
    sendMessage(1, TASK_RESULT_TAG);
  } else if (which == "worker-id") {
    initMessage(TASK_DATA_TAG);
    pack(7u);
    pack(1u);
    sendMessage(1, TASK_DATA_TAG);
  } else if (which == "cooperative-key") {
    initMessage(COOPERATIVE_TAG);
    pack(1u); // the service's key
    sendMessage(1, COOPERATIVE_TAG);
  } else if (which == "allocation-rank") {
    initMessage(RESOURCE_ALLOCATION_TAG);
    pack(1u);
    pack(9);
    pack(1u);
    sendMessage(1, RESOURCE_ALLOCATION_TAG);
  } else if (which == "runner-id") {
    initMessage(TERMINATION_TAG);
    pack(9u);
    sendMessage(1, TERMINATION_TAG);
  } else if (which == "extra-termination") {
    for (int i = 0; i < 2; ++i) {
      initMessage(TERMINATION_TAG);
      pack(1u);
      sendMessage(1, TERMINATION_TAG);
    }
  } else if (which == "allocation-worker") {
    initMessage(RESOURCE_ALLOCATION_TAG);
    pack(1u);
    pack(0);
    pack(0u);
    sendMessage(1, RESOURCE_ALLOCATION_TAG);
  } else if (which == "request-rank") {
    initMessage(RESOURCE_REQUEST_TAG);
    pack(5);
    pack(1u);
    sendMessage(1, RESOURCE_REQUEST_TAG);
  } else if (which == "task-service-key") {
    initMessage(TASK_DATA_TAG);
    pack(1u); // rank 1's worker
    pack(2u); // a cooperative's key
    sendMessage(1, TASK_DATA_TAG);
  } else if (which == "synchronized-key") {
    initMessage(SYNCHRONIZED_TAG);
    pack(synchronRun());
    pack(1u);
    pack(1u); // the service's key
    sendMessage(1, SYNCHRONIZED_TAG);
  } else if (which == "sync-empty") {
    initMessage(SYNC_REQUEST_TAG);
    pack(0u);
    sendMessage(1, SYNC_REQUEST_TAG);
  } else if (which == "sync-count") {
    initMessage(SYNC_REQUEST_TAG);
    pack(5u);
    pack(1u);
    pack(3u);
    sendMessage(1, SYNC_REQUEST_TAG);
  } else if (which == "sync-runner" || which == "sync-key") {
    initMessage(SYNC_REQUEST_TAG);
    pack(1u);
    pack(which == "sync-runner" ? 9u : 1u);
    pack(which == "sync-runner" ? 2u : 1u); // 1: the service's key
    sendMessage(1, SYNC_REQUEST_TAG);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fatal_job <case>\n");
    return 2;
  }
  const std::string which = argv[1];
  // Rank 1 needs a worker for the task data to reach a service lookup; a
  // process alone runs the runner itself.
  CommandLine cl(which == "task-service-key" ? "one_runner_one_worker.xml"
                 : which == "alone"          ? "one_process.xml"
                                             : "one_runner.xml");
  qh::init(cl.argc, cl.argv);
  // Straight to a file: what the launcher forwards can be lost when the job
  // is aborted.
  const std::string err = "fatal_job." + which + "." + std::to_string(getNodeRank()) + ".err";
  if (!std::freopen(err.c_str(), "w", stderr))
    return 2;
  Service service; // key 1
  Coop owned, unowned; // keys 2 and 3; only the first gets an owner
  StuckCoop stuck;      // key 4
  // Runner 1, on rank 1: lasts long enough for the crafted message to arrive
  // while it is still running, asks for a worker the group does not have, or
// throws.
  FnRunner runner([&] {
    if (which == "no-workers") {
      service.requestResourceRequest(1);
      service.stop();
    } else if (which == "send-null") {
      owned.send(nullptr);
    } else if (which == "send-no-owner") {
      owned.send(&unowned);
    } else if (which == "sync-no-owner") {
      unowned.synchronizeCoopEx();
    } else if (which == "sync-member-no-owner") {
      owned.members = {&owned, &unowned};
      owned.synchronizeCoopEx();
      owned.stop();
    } else if (which == "stuck-communicator") {
      // Refused while the communicator is busy packing, so it cannot abort.
      stuck.send(&owned);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      owned.send(nullptr);
    } else if (which == "runner-throws") {
      throw std::runtime_error("the algorithm gave up");
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  service.setOwner(runner);
  owned.setOwner(runner);
  stuck.setOwner(runner);
  if (getNodeRank() == 0)
    craft(which);
  // Rank 0 is still setting up while rank 1 waits in the run's start.
  if (which == "slow-setup" && getNodeRank() == 0)
    std::this_thread::sleep_for(std::chrono::seconds(60));
  qh::run();
  qh::finalize();
  std::printf("rank %d: the job went on\n", getNodeRank());
  return 0;
}
