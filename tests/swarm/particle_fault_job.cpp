// A two-rank job: rank 0 sends a particle header announcing far more
// positions than follow; rank 1's unpack must end the whole job.
#include <cstdio>

#include "evolution.h"
#include "parallel.h"

int main(int argc, char** argv) {
  initNode(&argc, &argv);
  initBuffers();
  const int tag = 40;
  if (getNodeRank() == 0) {
    initMessage(tag);
    pack(1u);
    pack(-1.0);
    pack(-2.0);
    pack(1000000u);
    pack(4.0);
    sendMessage(1, tag);
    waitBuffers();
  } else if (getNodeRank() == 1) {
    int src = -1, t = -1;
    waitMessage();
    probeMessage(src, t);
    receiveMessage(src, t);
    initMessage();
    vyRealParticle<double> p;
    unpack(p);
    std::printf("no error: %u positions read\n", static_cast<unsigned>(p.size()));
  }
  return 0;
}
