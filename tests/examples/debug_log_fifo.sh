#!/usr/bin/env bash
# Runs a job whose ./log/<rank> are FIFOs: without --debug the job runs
# without logs, with --debug=true it ends naming the log that is not a file;
# neither waits for a reader that never comes.
# usage: debug_log_fifo.sh <mpiexec> <np> <dir> <program> <args>...
set -u
mpiexec=$1 np=$2 dir=$3 program=$4
shift 4
rm -rf "$dir" && mkdir -p "$dir/log" && cd "$dir" || exit 2
for r in $(seq 0 $((np - 1))); do mkfifo "log/$r" || exit 2; done
timeout 60 "$mpiexec" -n "$np" "$program" "$@" >out 2>err
status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: without --debug the job ended with status $status, not 0"; cat err; exit 1
fi
timeout 60 "$mpiexec" -n "$np" "$program" "$@" --debug=true >out 2>err
status=$?
if [ $status -eq 0 ] || [ $status -eq 124 ]; then
  echo "FAIL: with --debug=true the job ended with status $status"; cat err; exit 1
fi
if ! grep -q 'the debug log file ./log/[0-9]* cannot be used (not a regular file)' err; then
  echo "FAIL: no process named its log"; cat err; exit 1
fi
echo "PASS: FIFOs as logs skipped without --debug, refused with it (status $status)"
