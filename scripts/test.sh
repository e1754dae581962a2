#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the test suite, then the runtime's tests again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export UCX_MEM_EVENTS=no ASAN_OPTIONS=detect_leaks=0
cmake -S . -B build/asan -DVY_SANITIZER=address -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
if [ -z "${VY_SKIP_TSAN:-}" ]; then
  cmake -S . -B build/tsan -DVY_SANITIZER=thread -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/tsan -j "$jobs"
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L tsan
fi
