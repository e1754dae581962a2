#!/usr/bin/env bash
# Starts a program without the launcher from a helper that leaves while it
# runs (as `nohup program &` from a shell that then exits) and checks that the
# program runs to its end: a change of parent is no reason to end.
# usage: parent_leaves.sh <dir> <expected output> <program> <args>...
set -u
dir=$1 expected=$2
shift 2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
sh -c '"$@" >out 2>err </dev/null & echo $! >pid; sleep 0.2' helper "$@"
pid=$(cat pid)
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program still runs 30 s after its start"
  kill -9 "$pid"
  exit 1
fi
cat out err ./*.err 2>/dev/null
if ! grep -q -- "$expected" out; then
  echo "FAIL: the program did not run to its end"
  exit 1
fi
echo "the program ran to its end after its parent left"
