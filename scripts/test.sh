#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the test suite (LeakSanitizer on: the tests that start MPI jobs turn
# it off for themselves), then the runtime's tests again under
# ThreadSanitizer, in a tree built with Ninja so that generator keeps working.
# VY_JOBS=<n> limits the parallel compile and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VY_JOBS:-$(nproc)}
export UCX_MEM_EVENTS=no
cmake -S . -B build/asan -DVY_SANITIZER=address -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
if [ -z "${VY_SKIP_TSAN:-}" ]; then
  # A tree configured earlier with another generator cannot switch: start it afresh.
  if [ -f build/tsan/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/tsan/CMakeCache.txt; then
    echo "build/tsan was made with another generator: rebuilding it with Ninja"
    rm -rf build/tsan
  fi
  cmake -G Ninja -S . -B build/tsan -DVY_SANITIZER=thread -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/tsan -j "$jobs"
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L tsan
fi
