#ifndef VY_PARALLEL_SEND_H
#define VY_PARALLEL_SEND_H

#include "communicable.h"
#include "tags.h"

// Runner and worker threads never talk to MPI: they queue a request and wake
// the communicator, which packs and sends it on its next drain.
struct SEND_REQUEST {
  Communicable* comm;
  int to;  // destination rank; -1: every process, this one included
  int tag;
};

void send(Communicable* comm, int to, int tag);
void sendToAll(Communicable* comm, int tag);

// Empties the queue and clears the run's context flag (once per run).
void initSending();
// Communicator only: the drain; on the first drain of a run, initializeContext.
// True when it sent something.
bool sendMessages();
// The run's first step: counts the runners of all processes, then lets the
// local ones start their algorithms.
void initializeContext();

#endif
