#!/usr/bin/env bash
# Runs a job whose every process writes its standard output to /dev/full: the
# processes that print must say so, each once, and the job end with status 1
# instead of 0.
# usage: lost_output.sh <mpiexec> <np> <dir> <program> <args>...
set -u
mpiexec=$1 np=$2 dir=$3 program=$4
shift 4
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
"$mpiexec" -n "$np" bash -c 'exec "$0" "$@" >/dev/full' "$program" "$@" 2>err
status=$?
if [ $status -ne 1 ]; then
  echo "FAIL: the job ended with status $status, not 1"; cat err; exit 1
fi
said=$(grep -c '^could not write standard output$' err)
if [ "$said" -lt 1 ] || [ "$said" -gt "$np" ]; then
  echo "FAIL: $said processes said that their standard output was lost (1 to $np expected)"; cat err; exit 1
fi
echo "PASS: $said processes reported their standard output; status 1"
