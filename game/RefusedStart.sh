#!/usr/bin/env bash
# Runs the game with a start the test names and passes when the game refuses it: a non-zero exit and
# exactly one line that is neither [info] nor [warning].
#   RefusedStart.sh MISTLIGHT ARGS...
set -u
output="$("$@" 2>&1)"
status=$?
errors="$(printf '%s\n' "$output" | grep -v -e '^\[info\]' -e '^\[warning\]' -e '^$')"
count="$(printf '%s' "$errors" | grep -c '')"
printf '%s\n' "$output"
if [ "$status" -eq 0 ]; then echo "FAIL: exit status 0"; exit 1; fi
if [ "$count" -ne 1 ]; then echo "FAIL: $count error lines, one expected"; exit 1; fi
echo "refused with status $status: $errors"
