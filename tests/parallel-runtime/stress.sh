#!/usr/bin/env bash
# stress.sh [repeats [seconds-per-run [command...]]]
#
# Runs a small MPI job of the runtime again and again (50 times by default)
# and fails at the first run that fails or does not end within the limit
# (60 s by default). Without a command it runs the task-farming job on 4
# processes from the build directory $VY_BUILD_DIR (default build/asan).
set -u
repeats=${1:-50}
limit=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
if [ $# -eq 0 ]; then
  root=$(cd "$(dirname "$0")/../.." && pwd)
  build=${VY_BUILD_DIR:-$root/build/asan}
  set -- mpiexec -n 4 "$build/tests/parallel-runtime/parallel_runtime_mpi_test" --gtest_filter=Farm.*
fi
export UCX_MEM_EVENTS=no ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
for ((i = 1; i <= repeats; i++)); do
  if ! out=$(timeout --kill-after=5 "$limit" "$@" 2>&1); then
    printf '%s\n' "$out"
    echo "run $i of $repeats failed or hung" >&2
    exit 1
  fi
done
echo "$repeats runs passed"
