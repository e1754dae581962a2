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
// SYNCHRONIZED_TAG message (the run, the runner, the key) at the process of
// its runner and, there, notifySynchronized() on the communicator thread,
// if that process is still in the same run. Nothing blocks: a member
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

// Forgets every pending barrier and counts one more run (each qh::init).
void initSynchron();

// This process's run of the runtime, 1 for the first; every process of the
// job counts the same runs. A release carries the run of its barrier: a member
// that asks and does not wait may see its run end before the release comes
// back, and a later run must drop it.
unsigned synchronRun();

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
