/*
 * The notifications do nothing by default, so a subclass overrides just those it needs; the owner
 * is merely pointed to.
 */
#include "cooperative.h"

Cooperative::Cooperative() {}
Cooperative::~Cooperative() {}

void Cooperative::notifySending() {}
void Cooperative::notifyReceiving() {}
void Cooperative::notifySendingSyncReq() {}
void Cooperative::notifySynchronized() {}

void Cooperative::setOwner(Runner& o) { owner = &o; }
Runner* Cooperative::getOwner() { return owner; }
