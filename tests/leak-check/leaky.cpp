// Loses a block on purpose: LeakSanitizer must report it when the program
// ends, in the environment the test command gives the tests.
#include <cstdio>

int* lost = nullptr;

int main() {
  lost = new int[16];
  lost[0] = 1;
  lost = nullptr;
  std::printf("lost a block\n");
  return 0;
}
