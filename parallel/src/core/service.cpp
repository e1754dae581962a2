/*
 * Supplies do-nothing task hooks for services to override, and counts resource requests down to
 * one final notification.
 */
#include "service.h"

Service::Service() {}
Service::~Service() {}

void Service::packData() {}
void Service::unpackData(WORKER_ID) {}
void Service::execute(WORKER_ID) {}
void Service::packResult(WORKER_ID) {}
void Service::unpackResult() {}
void Service::notifySendingData() {}

void Service::notifySendingResourceRequest() {
  // At zero nothing is outstanding, and decrementing the unsigned counter would wrap it.
  if (num_sending_resource_requests.load() == 0)
    return;
  if (--num_sending_resource_requests == 0)
    notifySendingAllResourceRequests();
}

void Service::notifySendingAllResourceRequests() {}

void Service::setOwner(Thread& o) { owner = &o; }
Thread* Service::getOwner() { return owner; }
