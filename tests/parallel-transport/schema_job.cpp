// Loads a schema file on every rank and prints, on rank 0 and in rank order,
// what each process takes from it: its node, whether it schedules, and, for
// each runner id given after the file name, the rank messages for it go to.
#include <mpi.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "parallel.h"

namespace {

const int LINE_TAG = 1;

std::string describe(const Node& n) {
  std::ostringstream os;
  os << "workers " << n.num_workers << " scheduler " << n.rk_sched << " runners";
  if (n.id_run.empty())
    os << " none";
  for (std::size_t i = 0; i < n.id_run.size(); i++)
    os << (i ? "," : " ") << n.id_run[i];
  return os.str();
}

} // namespace

int main(int argc, char** argv) {
  initNode(&argc, &argv);
  initBuffers();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <schema file> [runner id]...\n", argv[0]);
    return 2;
  }
  // Every start-up of the runtime loads the file again.
  loadSchema(argv[1]);
  loadSchema(argv[1]);

  std::ostringstream line;
  line << "rank " << getNodeRank() << ": " << describe(*my_node)
       << (isScheduleNode() ? " scheduling" : "");
  for (int i = 2; i < argc; i++) {
    const RUNNER_ID id = static_cast<RUNNER_ID>(std::strtoul(argv[i], nullptr, 10));
    line << (isRunnerAssignedLocally(id) ? " runs " : " not ") << id;
  }

  // Rank 0 prints every line, in rank order, so the output is deterministic.
  if (getNodeRank() != 0) {
    initMessage(LINE_TAG);
    pack(line.str());
    sendMessage(0, LINE_TAG);
  } else {
    std::printf("%s\n", line.str().c_str());
    for (int r = 1; r < getNumberOfNodes(); r++) {
      receiveMessage(r, LINE_TAG);
      initMessage();
      std::string text;
      unpack(text);
      std::printf("%s\n", text.c_str());
    }
    for (int r = 0; r < getNumberOfNodes(); r++) {
      const Node* n = getNodeOfRank(r);
      std::printf("node of rank %d: %s\n", r, n ? describe(*n).c_str() : "none");
    }
    std::printf("schema nodes: %zu\n", the_schema.size());
    for (int i = 2; i < argc; i++) {
      const RUNNER_ID id = static_cast<RUNNER_ID>(std::strtoul(argv[i], nullptr, 10));
      std::printf("runner %u on rank %d\n", id, getRankOfRunner(id));
    }
    std::fflush(stdout);
  }
  waitBuffers();
  MPI_Barrier(MPI_COMM_WORLD);
  return 0;
}
