#!/usr/bin/env bash
# stress.sh <repeats> <seconds per run> <command>...: runs a small MPI job
# again and again; fails at the first run that fails or does not end in time.
set -u
repeats=$1
limit=$2
shift 2
export UCX_MEM_EVENTS=no ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
for ((i = 1; i <= repeats; i++)); do
  if ! out=$(timeout --kill-after=5 "$limit" "$@" 2>&1); then
    printf '%s\n' "$out"
    echo "run $i of $repeats failed or hung" >&2
    exit 1
  fi
done
echo "$repeats runs passed"
