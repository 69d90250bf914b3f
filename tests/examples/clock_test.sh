#!/usr/bin/env bash
# The clock example in console mode for two and a half seconds: it prints the
# time once at the start and once a second, each line in the form HH:MM:SS.
# Usage: clock_test.sh RUNTIME CLOCK.yrh
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/clock.yrh"
printf 'wait 2500\nclose\n' >"$work/actions"
(cd "$work" && YURAHOSI_CONSOLE=1 YURAHOSI_INJECT="$work/actions" "$1" clock.yrh >"$work/out" 2>"$work/err")
status=$?
failed=0
[ $status -eq 0 ] || { echo "exit status $status"; failed=1; }
[ ! -s "$work/err" ] || { echo "standard error:"; cat "$work/err"; failed=1; }
lines=$(wc -l <"$work/out")
[ "$lines" -ge 2 ] && [ "$lines" -le 4 ] || { echo "$lines lines, expected 2 to 4"; failed=1; }
if grep -qvE '^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$' "$work/out"; then
  echo "a line is not a time:"
  failed=1
fi
[ $failed -eq 0 ] || { echo "--- output:"; cat "$work/out"; }
exit $failed
