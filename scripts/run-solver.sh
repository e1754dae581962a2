#!/usr/bin/env bash
# Builds the project in Release and runs the parallel TSP solver on the
# bundled 300-city instance with the bundled schema: 4 processes, runner 1 on
# rank 1, 7 workers over the 4 ranks. Extra arguments go to the solver (for
# example --optimumTour=<file> or --debug=true). VY_JOBS=<n> limits the
# parallel compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVY_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "${VY_JOBS:-$(nproc)}"
data="$root/parallel/tutorial/examples/tsp/data"
# The solver writes its debug logs to ./log/, kept inside the build folder.
mkdir -p build/release/solver-run
cd build/release/solver-run
exec mpiexec -n 4 "$root/build/release/parallel/tutorial/examples/tsp/tsp-solver" \
  --inst="$data/cities300.tsp" --schema="$data/schema.xml" "$@"
