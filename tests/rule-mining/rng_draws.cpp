// Prints draws of the global generator for a few seeds, exactly, and its
// saved state: built once for amd64 and once for i386, the two outputs must
// be the same text.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "vyRNG.h"

int main()
{
  const uint32_t seeds[] = {0u, 1u, 42u, 4357u, 123456789u, 4294967295u};
  for (uint32_t seed : seeds)
  {
    vy::rng.reseed(seed);
    std::printf("seed %u\n", seed);
    // Past the first reload of the state words.
    for (int i = 0; i < 700; ++i)
    {
      uint32_t word = vy::rng.rand();
      uint32_t small = vy::rng.random(7);
      uint32_t large = vy::rng.random(4294967295u);
      double unit = vy::rng.uniform();
      double scaled = vy::rng.uniform(3.5);
      int flip = vy::rng.flip(0.3) ? 1 : 0;
      std::printf("%u %u %u %a %a %d\n", word, small, large, unit, scaled, flip);
    }
  }
  // The text form round trip: the state read back continues the same way.
  std::stringstream saved;
  saved << vy::rng;
  vyRng copy(0);
  saved >> copy;
  std::cout << saved.str() << '\n' << copy.rand() << ' ' << vy::rng.rand() << '\n';
  return 0;
}
