#ifndef VY_PARALLEL_RECV_H
#define VY_PARALLEL_RECV_H

// Communicator only: receives and dispatches every waiting message; blocks
// for the next one while no local thread is active and some runner still is.
void receiveMessages();
// Acts on the message just received (the buffer is ready for unpacking).
void dispatchMessage(int src, int tag);

#endif
