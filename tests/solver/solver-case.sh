#!/usr/bin/env bash
# Runs the TSP solver as an MPI job with one output file per rank, then
#   --check="<checker args>"  checks the result blocks with the checker program, or
#   --refuse="<text>"         expects the job to fail with <text> on standard error, or
#   --once="<text>"           expects every process to end with status 1 before the job
#                             starts (no abort), <text> printed once by the whole job, or
#   --warned="<text>"         expects the job to succeed with <text> printed once by the
#                             whole job.
# usage: solver-case.sh --mpiexec=<exe> --np=<n> --dir=<dir> --solver=<exe>
#                       [--checker=<exe> --check="<args>" | --refuse="<text>" | --once="<text>" | --warned="<text>"]
#                       -- <solver args>
set -uo pipefail
mpiexec="" np="" dir="" solver="" checker="" check="" refuse="" once="" warned=""
while [ $# -gt 0 ]; do
  case "$1" in
    --mpiexec=*) mpiexec="${1#*=}" ;;
    --np=*) np="${1#*=}" ;;
    --dir=*) dir="${1#*=}" ;;
    --solver=*) solver="${1#*=}" ;;
    --checker=*) checker="${1#*=}" ;;
    --check=*) check="${1#*=}" ;;
    --refuse=*) refuse="${1#*=}" ;;
    --once=*) once="${1#*=}" ;;
    --warned=*) warned="${1#*=}" ;;
    --) shift; break ;;
    *) echo "solver-case.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 2

"$mpiexec" -n "$np" -outfile-pattern out.%r -errfile-pattern err.%r "$solver" "$@"
status=$?
for f in err.*; do
  [ -s "$f" ] && { echo "--- standard error of rank ${f#err.}"; cat "$f"; }
done

if [ -n "$once" ]; then
  if [ "$status" -ne 1 ]; then
    echo "FAIL: the job ended with status $status, expected 1 with: $once"
    exit 1
  fi
  count=$(cat out.* err.* 2>/dev/null | grep -cF -- "$once")
  if [ "$count" -ne 1 ]; then
    echo "FAIL: '$once' printed $count times, expected once"
    for f in out.*; do echo "--- standard output of rank ${f#out.}"; cat "$f"; echo; done
    exit 1
  fi
  if grep -qF -- "MPI_Abort" err.* 2>/dev/null; then
    echo "FAIL: the job started and was aborted"
    exit 1
  fi
  echo "answered once (status $status)"
  exit 0
fi

if [ -n "$warned" ]; then
  count=$(cat out.* err.* 2>/dev/null | grep -cF -- "$warned")
  if [ "$status" -ne 0 ] || [ "$count" -ne 1 ]; then
    echo "FAIL: the job ended with status $status and printed '$warned' $count times, expected 0 and once"
    exit 1
  fi
  echo "warned once (status 0)"
  exit 0
fi

if [ -n "$refuse" ]; then
  if [ "$status" -eq 0 ]; then
    echo "FAIL: the job succeeded, expected a refusal with: $refuse"
    exit 1
  fi
  # grep reads the files itself: with pipefail, grep -q leaving early would
  # fail a pipe from cat (SIGPIPE) and report a message that is there.
  if ! grep -qF -- "$refuse" err.* 2>/dev/null; then
    echo "FAIL: the job failed (status $status) without the message: $refuse"
    exit 1
  fi
  echo "refused as expected (status $status)"
  exit 0
fi

if [ "$status" -ne 0 ]; then
  echo "FAIL: the job ended with status $status"
  for f in out.*; do echo "--- standard output of rank ${f#out.}"; cat "$f"; echo; done
  exit 1
fi
# shellcheck disable=SC2086
"$checker" . "$np" $check || {
  for f in out.*; do echo "--- standard output of rank ${f#out.}"; cat "$f"; echo; done
  exit 1
}
