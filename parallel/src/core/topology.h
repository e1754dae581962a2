#ifndef VY_PARALLEL_TOPOLOGY_H
#define VY_PARALLEL_TOPOLOGY_H

#include <vector>

class Cooperative;

// Who migrates to whom. Members are kept in the order they were added;
// every process adds the same islands in the same order, so a cooperative's
// neighbours, and the keys sent to them, are the same everywhere. A
// topology does not own its members.
class Topology {
public:
  virtual ~Topology();

  void add(Cooperative& coop);

  // Empties both lists, then fills `from` with the cooperatives `coop`
  // receives from and `to` with those it sends to.
  virtual void setNeighbors(Cooperative* coop, std::vector<Cooperative*>& from,
                            std::vector<Cooperative*>& to) = 0;

protected:
  std::vector<Cooperative*> members;
};

#endif
