// Linked into a copy of fatal_job: notes the thread that makes the run's MPI
// calls (the first to probe) and, on MPI_Abort, writes whether the abort comes
// from that thread. An abort from another thread while the communicator
// probes breaks the MPI library's serialised thread level.
#include <mpi.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> seen{false};
pthread_t prober;
} // namespace

extern "C" int MPI_Iprobe(int source, int tag, MPI_Comm comm, int* flag, MPI_Status* status) {
  if (!seen.load()) {
    prober = pthread_self();
    seen = true;
  }
  return PMPI_Iprobe(source, tag, comm, flag, status);
}

extern "C" int MPI_Abort(MPI_Comm comm, int errorcode) {
  const bool same = seen.load() && pthread_equal(prober, pthread_self());
  std::fputs(same ? "MPI_Abort on the communicator's thread\n" : "MPI_Abort beside the communicator's thread\n",
             stderr);
  std::fflush(stderr);
  return PMPI_Abort(comm, errorcode);
}
