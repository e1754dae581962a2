#ifndef VY_PARALLEL_SERVICE_H
#define VY_PARALLEL_SERVICE_H

#include <atomic>

#include "communicable.h"
#include "identifiers.h"
#include "thread.h"

// Work cut into tasks that worker threads run anywhere in the group. The
// worker-side operations name the worker holding the task: a service keeps
// one task slot per worker of its process, since several workers may hold
// its tasks at once. packData and unpackResult run on the requester's
// communicator and take no worker.
class Service : public Communicable {
public:
  Service();
  ~Service() override;

  virtual void packData();
  virtual void unpackData(WORKER_ID worker);
  virtual void execute(WORKER_ID worker);
  virtual void packResult(WORKER_ID worker);
  virtual void unpackResult();
  virtual void notifySendingData();
  // Counts the requests down; after the last, notifySendingAllResourceRequests.
  virtual void notifySendingResourceRequest();
  virtual void notifySendingAllResourceRequests();

  void setOwner(Thread& owner);
  Thread* getOwner();

  // Owner's thread: queues how_many resource requests to the group scheduler.
  // The caller then usually blocks in stop() until its last result is in.
  void requestResourceRequest(unsigned how_many = 1);
  void packResourceRequest();

protected:
  Thread* owner = nullptr;
  std::atomic<unsigned> num_sending_resource_requests{0};
};

#endif
