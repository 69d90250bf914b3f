# Sourced by the installation tests: a scratch folder $work, removed when the
# test ends, and the checks they share.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# yura_expected_files SOURCE_DIR prints the files an installation holds below
# its prefix, sorted.
yura_expected_files() {
  {
    grep -v '^#' "$1/tests/install/installed_files.txt"
    (cd "$1/examples" && find . -type f \( -name '*.yrh' -o -name '*.csv' -o -name '*.txt' \) | sed 's|^\./|share/doc/yurahosi/examples/|')
  } | LC_ALL=C sort
}

# yura_fail MESSAGE: reports a failed check and remembers it.
yura_failures=0
yura_fail() {
  echo "FAILED: $*"
  yura_failures=$((yura_failures + 1))
}

# yura_expect_equal WHAT EXPECTED ACTUAL
yura_expect_equal() {
  if [ "$2" != "$3" ]; then
    yura_fail "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3")
  fi
}
