#ifndef VY_PARALLEL_SYNCHRON_H
#define VY_PARALLEL_SYNCHRON_H

#include <set>
#include <utility>
#include <vector>

#include "identifiers.h"

class Cooperative;

// The synchronisation barrier of cooperatives, kept by each group's
// scheduler on its communicator thread.
//
// A member asks with Cooperative::synchronizeCoopEx(), whose
// packSynchronizeReq() writes packSynchronRequest(members). A barrier over
// N members is released by the N-th request naming the same runners in the
// same order (SyncCompare): normally one request per member, but the
// scheduler only counts, so a member that asks twice before the others
// counts twice. On release every listed cooperative gets one
// SYNCHRONIZED_TAG message at the process of its runner and, there,
// notifySynchronized() on the communicator thread. Nothing blocks: a member
// that must wait for the others waits for that notification itself.

// One member: a cooperative's key and its owner runner's definition id.
struct SyncEntry {
  RUNNER_ID runner = 0;
  COOP_ID coop = 0;
};

// The members in the requester's order, and how many requests have named them.
typedef std::pair<std::vector<SyncEntry>, unsigned> SyncRequest;

// Fewer members first; then the first differing runner id, smaller first.
// Cooperative keys and counts take no part.
struct SyncCompare {
  bool operator()(const SyncRequest& a, const SyncRequest& b) const;
};

typedef std::set<SyncRequest, SyncCompare> SYNC;

// The barriers pending at this process's scheduler.
extern SYNC syncRunners;

// Forgets every pending barrier (each qh::init).
void initSynchron();

// Communicator thread, in a cooperative's packSynchronizeReq(): the member
// count, then per member its owner runner's id and its key. A null member or
// one without owner ends the job.
void packSynchronRequest(const std::vector<Cooperative*>& coops);

// Scheduler's communicator thread: counts the request just received and
// releases its members when it is complete. A request that lists no member,
// announces more than it holds, or names a runner no process runs or a key
// that is no cooperative ends the job with a message naming the entry.
void unpackSynchronRequest();

#endif
