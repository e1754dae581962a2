# The i386 parts (examples/rule-mining and what its tests link). They are
# compiled -m32 with SSE doubles: x87 extended precision would make even the
# generator's normal deviates differ from the amd64 build's in their last
# digits. Under VY_SANITIZER=address they get ASan and UBSan like every other
# target; ThreadSanitizer has no i386 runtime, so in that tree they take no
# sanitizer at all and the tree still builds.
include(CheckCXXSourceCompiles)

set(VY_I386_FLAGS -m32 -msse2 -mfpmath=sse)
set(vy_i386_sanitize)
if(VY_SANITIZER STREQUAL "address")
  set(vy_i386_sanitize -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# A program that needs the 32-bit C++ library, the C library and, in the
# ASan tree, the 32-bit sanitizer runtimes. A failure is checked again on the
# next configure, so installing the toolchain is enough to get going.
if(NOT VY_I386_TOOLCHAIN)
  unset(VY_I386_TOOLCHAIN CACHE)
endif()
set(CMAKE_REQUIRED_FLAGS ${VY_I386_FLAGS} ${vy_i386_sanitize})
list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
set(CMAKE_REQUIRED_LINK_OPTIONS -m32 ${vy_i386_sanitize})
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([=[
#include <cmath>
#include <iostream>
#include <string>
static_assert(sizeof(void*) == 4, "not a 32-bit target");
int main() { std::cout << std::to_string(std::log(2.0)) << std::endl; return 0; }
]=] VY_I386_TOOLCHAIN)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_QUIET)
if(NOT VY_I386_TOOLCHAIN)
  message(FATAL_ERROR "A 32-bit (-m32) C++ program does not compile and link here, so the i386 parts "
                      "cannot be built: run scripts/setup.sh, which installs g++-multilib, or configure "
                      "with -DVY_I386=OFF to leave them out.")
endif()

# What every 32-bit target of ours carries, in place of vy-options.
add_library(vy-i386-options INTERFACE)
target_compile_options(vy-i386-options INTERFACE ${VY_I386_FLAGS} -Wall -Wextra ${vy_i386_sanitize})
target_link_options(vy-i386-options INTERFACE -m32 ${vy_i386_sanitize})
