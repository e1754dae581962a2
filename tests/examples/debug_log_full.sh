#!/usr/bin/env bash
# Runs a job with --debug=true whose ./log is a 4 KiB file system: the logs
# cannot be written whole, and the job must say so and end with status 1
# instead of 0. Needs a mount namespace of its own (root); skipped without.
# usage: debug_log_full.sh <mpiexec> <np> <dir> <program> <args>...
set -u
mpiexec=$1 np=$2 dir=$3 program=$4
shift 4
rm -rf "$dir" && mkdir -p "$dir/log" && cd "$dir" || exit 2
if ! unshare -m true 2>/dev/null; then
  echo "SKIP: no mount namespace here"
  exit 77
fi
unshare -m sh -c 'mount -t tmpfs -o size=4k vy-full-log log || exit 77
                  exec "$@" >out 2>err' sh "$mpiexec" -n "$np" "$program" "$@" --debug=true
status=$?
[ $status -eq 77 ] && { echo "SKIP: no tmpfs mount here"; exit 77; }
if [ $status -ne 1 ]; then
  echo "FAIL: the job ended with status $status, not 1"; cat err; exit 1
fi
said=$(grep -c 'could not write the debug log ./log/' err)
if [ "$said" -lt 1 ] || [ "$said" -gt "$np" ]; then
  echo "FAIL: $said processes said that their debug log could not be written (1 to $np expected)"; cat err; exit 1
fi
for r in $(seq 0 $((np - 1))); do
  if [ "$(grep -c "process of rank $r: could not write the debug log" err)" -gt 1 ]; then
    echo "FAIL: rank $r said it more than once"; cat err; exit 1
  fi
done
echo "PASS: $said processes reported their debug log; status 1"
