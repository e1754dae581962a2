/*
 * Collects cooperatives by address, without checking for duplicates, for derived topologies to
 * link.
 */
#include "topology.h"

Topology::~Topology() {}

void Topology::add(Cooperative& coop) { members.push_back(&coop); }
