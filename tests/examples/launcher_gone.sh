#!/usr/bin/env bash
# Kills the launcher's proxy under a running job, as an abort whose proxy
# dies before it kills the ranks leaves it, and checks that every process of
# the job ends by itself instead of running on for ever.
# usage: launcher_gone.sh <mpiexec> <np> <dir> <program> <args>...
set -u
mpiexec=$1 np=$2 dir=$3 program=$4
shift 4
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2
"$mpiexec" -n "$np" -outfile-pattern out.%r -errfile-pattern err.%r "$program" "$@" &
launcher=$!
# Only this job's processes: the proxies mpiexec started, and their children.
ranks="" proxies=""
for _ in $(seq 1 100); do
  sleep 0.1
  proxies=$(pgrep -P "$launcher" | tr '\n' ' ')
  ranks=""
  for p in $proxies; do ranks="$ranks $(pgrep -P "$p" | tr '\n' ' ')"; done
  [ "$(echo $ranks | wc -w)" -ge "$np" ] && break
done
if [ "$(echo $ranks | wc -w)" -lt "$np" ]; then
  echo "FAIL: the job's $np processes did not start"
  kill -9 $launcher $ranks 2>/dev/null
  exit 1
fi
sleep 1
kill -9 $proxies $launcher 2>/dev/null
left=""
for _ in $(seq 1 100); do
  left=""
  for r in $ranks; do kill -0 "$r" 2>/dev/null && left="$left $r"; done
  [ -z "$left" ] && break
  sleep 0.1
done
if [ -n "$left" ]; then
  echo "FAIL: processes$left still run 10 s after their launcher died"
  kill -9 $left
  exit 1
fi
echo "every process ended after its launcher died"
