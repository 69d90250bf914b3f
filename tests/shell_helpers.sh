# Shared by the shell tests: writing a Shift_JIS script and checking values.
# The including test sets `failures=0` first and ends with its own summary.

# script FILE LINE...: the lines, CR LF ended, as a Shift_JIS script.
script() { printf '%s\r\n' "${@:2}" | iconv -f UTF-8 -t CP932 > "$1"; }

pass() { echo "ok: $1"; }
fail() {
  echo "FAIL: $1"
  [ $# -gt 1 ] && printf '  %s\n' "${@:2}"
  failures=$((failures + 1))
}
# expect NAME EXPECTED ACTUAL
expect() { if [ "$2" == "$3" ]; then pass "$1"; else fail "$1" "expected: $2" "actual:   $3"; fi; }
