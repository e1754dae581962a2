#!/usr/bin/env bash
# expect_fatal.sh <pattern> <files> <command>...: passes when the command
# fails and its output, or one of the files matched by the glob <files>, holds
# the pattern (an extended regular expression). The job's processes write
# their error stream to such files: output forwarded by the launcher can be
# lost when the job is aborted.
pattern=$1
files=$2
shift 2
rm -f $files
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -eq 0 ]; then
  echo "expected a failure, the command succeeded" >&2
  exit 1
fi
if grep -Eq -- "$pattern" <<<"$out"; then
  exit 0
fi
for f in $files; do
  if [ -f "$f" ] && grep -Eq -- "$pattern" "$f"; then
    cat "$f"
    exit 0
  fi
done
echo "the output does not hold: $pattern" >&2
exit 1
