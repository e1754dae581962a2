// Trees made during static initialisation and at exit, some of them
// outliving the pools' own clean-up: under AddressSanitizer with leak
// detection on, this program must end cleanly.
#include <cstdlib>
#include <sstream>

#include "tree_fixture.h"

namespace
{
TTree* outliving = nullptr;

TTree fromText(const char* text)
{
  TTree t;
  std::istringstream is(text);
  t.readFrom(is);
  return t;
}

// Registered before any pool grows, so it runs after the pools' clean-up.
void lateWork()
{
  delete outliving;  // the last element back: the deferred clean-up runs
  TTree late = fromText("INVALID 3 a/0 b/0 f/2");
  TTree copy(late);
  copy[0] = late.get_root();
}

const int registered = (std::atexit(lateWork), 0);

// Made during static initialisation, before main.
TTree early = fromText("INVALID 4 2/0 sin/1 X/0 plus/2");
} // namespace

int main()
{
  static TTree local(early);
  outliving = new TTree(early);
  (*outliving)[1] = local.get_root();
  return registered + (early.size() == 4 ? 0 : 1);
}
