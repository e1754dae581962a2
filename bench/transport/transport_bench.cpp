// Cost of building and reading messages: packing a route genome, and a whole
// population sent to this process itself, received and unpacked.
#include <benchmark/benchmark.h>

#include "parallel.h"

namespace {

typedef vyVector<int, unsigned int> Route;

Route makeRoute(unsigned n) {
  Route r(n);
  for (unsigned i = 0; i < n; i++)
    r[i] = i;
  r.fitness(-12345);
  return r;
}

void BM_PackRoute(benchmark::State& state) {
  const Route r = makeRoute(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    initMessage();
    pack(r);
    benchmark::DoNotOptimize(getMessagePosition());
  }
  // Four bytes per city plus a fixed 12, so a route of 100 counts as 412 bytes per iteration.
  state.SetBytesProcessed(state.iterations() * (12 + 4 * state.range(0)));
}
BENCHMARK(BM_PackRoute)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PopulationSelfRoundTrip(benchmark::State& state) {
  vyPop<Route> pop;
  for (int i = 0; i < state.range(0); i++)
    pop.push_back(makeRoute(300));
  // Declared outside the loop, so from the second iteration on it is unpacked into while still
  // holding the previous result.
  vyPop<Route> back;
  for (auto _ : state) {
    initMessage(1);
    pack(pop);
    sendMessage(getNodeRank(), 1);
    int src = -1, tag = -1;
    // The probe fills in src and tag, which the receive below then uses; the -1 values are only
    // placeholders until a message is found.
    while (!probeMessage(src, tag))
      waitMessage();
    receiveMessage(src, tag);
    initMessage();
    unpack(back);
    cleanBuffers();
  }
  waitBuffers();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PopulationSelfRoundTrip)->Arg(1)->Arg(10)->Arg(50);

} // namespace

int main(int argc, char** argv) {
  initNode(&argc, &argv);
  initBuffers();
  benchmark::Initialize(&argc, argv);
  // The round trip sends to its own rank, so rank 0 needs no partner and other ranks skip straight
  // to shutdown.
  if (getNodeRank() == 0)
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
