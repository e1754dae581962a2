// A message sent from rank 0 to rank 1 of a real MPI job and read there, and
// the main of a GoogleTest program run as such a job.
#ifndef PARALLEL_TRANSPORT_MPI_EXCHANGE_H
#define PARALLEL_TRANSPORT_MPI_EXCHANGE_H

#include <gtest/gtest.h>
#include <mpi.h>

#include <cstdio>
#include <functional>

#include "parallel.h"

// Rank 0 builds a message with packer and sends it to rank 1, which receives
// it, reads it with reader and must then have read it exactly.
inline void exchange(int tag, const std::function<void()>& packer, const std::function<void()>& reader) {
  if (getNodeRank() == 0) {
    initMessage(tag);
    packer();
    sendMessage(1, tag);
    waitBuffers();
    EXPECT_EQ(numberOfPendingSends(), 0u);
  } else if (getNodeRank() == 1) {
    waitMessage();
    int src = -1, t = -1;
    ASSERT_TRUE(probeMessage(src, t));
    EXPECT_EQ(src, 0);
    EXPECT_EQ(t, tag);
    receiveMessage(src, t);
    initMessage();
    reader();
    EXPECT_EQ(remainingToUnpack(), 0) << "the message was not read exactly";
  }
  MPI_Barrier(MPI_COMM_WORLD);
}

// Failures of a rank other than 0, named by rank.
class RankFailurePrinter : public ::testing::EmptyTestEventListener {
  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (r.failed())
      std::fprintf(stderr, "[rank %d] %s:%d: %s\n", getNodeRank(), r.file_name() ? r.file_name() : "?",
                   r.line_number(), r.summary());
  }
};

// Runs every test on every rank of a job of at least 2; the job's status is
// the worst rank's.
inline int runMpiTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  initNode(&argc, &argv);
  initBuffers();
  if (getNumberOfNodes() < 2) {
    std::fprintf(stderr, "this test needs at least 2 processes\n");
    return 2;
  }
  if (getNodeRank() != 0) {
    // One full report is enough; the other ranks report only their failures.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new RankFailurePrinter);
  }
  int rc = RUN_ALL_TESTS();
  int worst = 0;
  MPI_Allreduce(&rc, &worst, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  if (worst != 0 && getNodeRank() == 0)
    std::fprintf(stderr, "some rank failed\n");
  return worst;
}

#endif
