#ifndef VY_PARALLEL_RECV_H
#define VY_PARALLEL_RECV_H

// Communicator only: receives and dispatches every waiting message; waits
// for the next one while no local thread is active and some runner still is,
// returning early when woken so that queued sends go out. True when it
// received something.
bool receiveMessages();
// Acts on the message just received (the buffer is ready for unpacking).
void dispatchMessage(int src, int tag);

#endif
