#ifndef VY_PARALLEL_COOPERATIVE_H
#define VY_PARALLEL_COOPERATIVE_H

#include "communicable.h"

class Runner;

// An object of a runner that sends data to cooperatives of other runners.
// pack() writes the destination cooperative's key first, so that the
// receiving communicator can find the object whose unpack() reads the rest.
// Every pack, unpack and notify function runs on the communicator thread;
// data shared with the owner's thread is guarded by lock()/unlock().
class Cooperative : public Communicable {
public:
  Cooperative();
  ~Cooperative() override;

  // Owner's thread: queues a cooperative message for `coop`, to the process
  // of its owner runner (the first the schema places it on); pack() is called
  // when the communicator drains the queue. A null destination, or one (or a
  // sender) without owner, ends the job.
  void send(Cooperative* coop);
  // Owner's thread: asks the group scheduler for a synchronisation barrier
  // and returns at once; packSynchronizeReq() writes the request (through
  // packSynchronRequest) when it is drained, and the release arrives later
  // through notifySynchronized() on the communicator thread. See synchron.h
  // for when a barrier is released.
  void synchronizeCoopEx();

  virtual void pack() = 0;
  virtual void unpack() = 0;
  virtual void packSynchronizeReq() = 0;
  virtual void notifySending();
  virtual void notifyReceiving();
  virtual void notifySendingSyncReq();
  virtual void notifySynchronized();

  void setOwner(Runner& owner);
  Runner* getOwner();

protected:
  Runner* owner = nullptr;
};

#endif
