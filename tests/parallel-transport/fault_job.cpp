// A two-rank job that breaks one rule of the transport, named by its
// argument; the job must end as a whole with a clear message, never hang.
#include <mpi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "parallel.h"

namespace {

typedef vyVector<int, unsigned int> Route;

void fillBuffer() {
  pack(8191u);
  for (int k = 0; k < 8191; k++)
    pack(1.0);
  pack(0);
}

// Rank 0 builds a message of that tag with packer and sends it to rank 1.
template <class Packer>
void sendToRank1(int tag, Packer packer) {
  if (getNodeRank() != 0)
    return;
  initMessage(tag);
  packer();
  sendMessage(1, tag);
}

// Rank 1 receives what rank 0 sent and reads it with reader.
template <class Reader>
void receiveAndRead(Reader reader) {
  if (getNodeRank() != 1)
    return;
  int src = -1, tag = -1;
  waitMessage();
  probeMessage(src, tag);
  receiveMessage(src, tag);
  initMessage();
  reader();
}

} // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // A program that started MPI itself, at the default (single) thread level.
  if (mode == "low-thread-level")
    MPI_Init(&argc, &argv);
  initNode(&argc, &argv);
  initBuffers();
  const bool sender = getNodeRank() == 0;

  if (mode == "pack-overflow") {
    if (sender) {
      initMessage(77);
      fillBuffer();
      pack('!');
    }
  } else if (mode == "string-overflow") {
    if (sender) {
      initMessage(78);
      pack(std::string(MESSAGE_BUFFER_SIZE, 's'));
    }
  } else if (mode == "genome-overflow") {
    if (sender) {
      initMessage(79);
      pack(Route(20000, 1u));
    }
  } else if (mode == "huge-count") {
    // A count whose size passes the int range: MPI cannot size it, and the
    // bounds check must still hold before a byte is read from the caller.
    if (sender) {
      initMessage(TASK_DATA_TAG);
      const double d[2] = {1.0, 2.0};
      pack(d[0], 300000000);
    }
  } else if (mode == "unpack-huge-count") {
    sendToRank1(COOPERATIVE_TAG, [] {
      pack(1);
    });
    receiveAndRead([] {
      double d[2];
      unpack(d[0], 300000000);
    });
  } else if (mode == "negative-count") {
    if (sender) {
      const int v[2] = {1, 2};
      pack(v[0], -2);
    }
  } else if (mode == "bad-destination") {
    if (sender) {
      initMessage(3);
      sendMessage(getNumberOfNodes() + 3, 3);
    }
  } else if (mode == "short-message") {
    sendToRank1(5, [] {
      pack(1);
    });
    receiveAndRead([] {
      double d;
      unpack(d);
    });
  } else if (mode == "string-length") {
    sendToRank1(6, [] {
      pack(1000);
      pack('a');
      pack('b');
      pack('\0');
    });
    receiveAndRead([] {
      std::string s;
      unpack(s);
    });
  } else if (mode == "population-count") {
    sendToRank1(7, [] {
      pack(100000u);
    });
    receiveAndRead([] {
      vyPop<Route> pop;
      unpack(pop);
    });
  } else if (mode == "gene-count") {
    // A genome header announcing far more genes than follow.
    sendToRank1(8, [] {
      pack(1u);
      pack(-3);
      pack(5000000u);
      pack(4u);
    });
    receiveAndRead([] {
      Route r;
      unpack(r);
    });
  } else if (mode == "oversize-receive") {
    // A peer that does not check sizes: a raw MPI message larger than the buffer.
    std::vector<char> big(70000, 'x');
    MPI_Request req = MPI_REQUEST_NULL;
    if (sender)
      MPI_Isend(big.data(), static_cast<int>(big.size()), MPI_PACKED, 1, 9, MPI_COMM_WORLD, &req);
    receiveAndRead([] {});
  } else if (mode == "low-thread-level") {
    // initNode must have refused the level.
  } else {
    std::fprintf(stderr, "unknown mode '%s'\n", mode.c_str());
    return 3;
  }
  // Only reached by a rank that was not stopped: wait here, so a stopped
  // peer must bring the whole job down rather than leave it hanging.
  MPI_Barrier(MPI_COMM_WORLD);
  waitBuffers();
  std::printf("rank %d: no error\n", getNodeRank());
  return 0;
}
