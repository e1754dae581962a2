#!/usr/bin/env bash
# Builds the project in Release and runs the parallel TSP solver.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVY_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
