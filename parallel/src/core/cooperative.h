#ifndef VY_PARALLEL_COOPERATIVE_H
#define VY_PARALLEL_COOPERATIVE_H

#include "communicable.h"

class Runner;

// An object of a runner that sends data to cooperatives of other runners.
// pack() writes the destination cooperative's key first, so that the
// receiving communicator can find the object whose unpack() reads the rest.
class Cooperative : public Communicable {
public:
  Cooperative();
  ~Cooperative() override;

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
