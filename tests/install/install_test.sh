#!/usr/bin/env bash
# Installs the built tree into a temporary prefix with `cmake --install` and
# checks what a user gets: the files, a valid desktop entry, the file type of
# .yrh, the manual page and completion knowing every option, and an installed
# runtime that takes its default script from the current folder and its
# security.ini from the user's settings.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
. "$source_dir/tests/install/testlib.sh"
prefix=$work/prefix/usr
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAILED: cmake --install"
  exit 1
fi

# The installed tree, file for file.
yura_expect_equal "the installed files" "$(yura_expected_files "$source_dir")" \
  "$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ -x "$prefix/bin/yurahosi" ] || yura_fail "the runtime is not executable"

# The desktop entry opens .yrh files with the runtime.
desktop-file-validate "$prefix/share/applications/yurahosi.desktop" || yura_fail "desktop-file-validate"
grep -qx 'MimeType=text/x-yurahosi;' "$prefix/share/applications/yurahosi.desktop" ||
  yura_fail "the desktop entry does not take text/x-yurahosi"

# The file type: a .yrh is text/x-yurahosi by its name.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; yura_fail "update-mime-database"; }
  grep -q '^50:text/x-yurahosi:\*\.yrh$' "$prefix/share/mime/globs2" || yura_fail "no *.yrh glob in the mime database"
  [ -f "$prefix/share/mime/text/x-yurahosi.xml" ] || yura_fail "the mime database has no text/x-yurahosi"
else
  yura_fail "update-mime-database is missing (shared-mime-info)"
fi

# --help lists the options; the manual page and the bash completion know each.
help=$(cd "$work" && "$prefix/bin/yurahosi" --help) || yura_fail "--help did not exit 0"
options=$(printf '%s\n' "$help" | sed -n 's/^  \(-[-a-z]*\).*/\1/p')
[ "$(printf '%s\n' "$options" | wc -l)" -ge 9 ] || yura_fail "--help lists too few options: $options"
manual=$(zcat "$prefix/share/man/man1/yurahosi.1.gz")
printf '%s\n' "$manual" | grep -q '^\.TH "yurahosi" "1"' || yura_fail "the manual page has no title line"
completion_words=$(sed -n 's/.*compgen -W "\(-security[^"]*\)".*/\1/p' "$prefix/share/bash-completion/completions/yurahosi")
for option in $options; do
  printf '%s\n' "$manual" | grep -qF -- "\\fB$option\\fR" || yura_fail "the manual page does not describe $option"
  [[ " $completion_words " == *" $option "* ]] || yura_fail "the bash completion does not offer $option"
done

# The completion: values of -security, and nothing of the runtime's own
# after the script's name.
complete_words() {
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); cd "$0"; _yurahosi; printf "%s\n" "${COMPREPLY[@]}"' \
    "$work" "$prefix/share/bash-completion/completions/yurahosi" "$@" 2>/dev/null
}
yura_expect_equal "completion of -security" "$(printf 'low\nmid\nhigh')" "$(complete_words yurahosi -security '')"
yura_expect_equal "completion of --h" "--help" "$(complete_words yurahosi --h)"
yura_expect_equal "completion after the script" "" "$(complete_words yurahosi a.yrh --h)"

# --version: the project's version and the language version.
version=$("$prefix/bin/yurahosi" --version) || yura_fail "--version did not exit 0"
[[ $version == "yurahosi $(sed -n 's/^project(yurahosi VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"$'\n'"ゆらほしバージョン "* ]] ||
  yura_fail "--version printed: $version"

# Installed, the default script is the one in the current folder; without one
# the runtime prints its usage and ends with 2.
folder=$work/scripts
mkdir -p "$folder" "$work/config/yurahosi"
(cd "$folder" && "$prefix/bin/yurahosi" >"$work/out" 2>"$work/err")
status=$?
[ $status -eq 2 ] || yura_fail "no default script: status $status"
grep -q '^使い方: yurahosi ' "$work/err" || yura_fail "no default script: no usage line"
sjis() { printf '%s\n' "$1" | iconv -f UTF-8 -t CP932; }
sjis '「実行」を、表示' >"$folder/yurahosi.yrh"
(cd "$folder" && "$prefix/bin/yurahosi" >"$work/out" 2>"$work/err") || yura_fail "the default script did not run"
yura_expect_equal "the default script of the current folder" "実行" "$(cat "$work/out")"

# security.ini lives in $XDG_CONFIG_HOME/yurahosi/, its section named after
# the script's whole path: high there refuses a write in the script's folder.
sjis '「a」を、「out.txt」へ、保存' >"$folder/write.yrh"
run_write() {
  rm -f "$folder/out.txt"
  (cd "$folder" && XDG_CONFIG_HOME=$work/config "$prefix/bin/yurahosi" write.yrh </dev/null >/dev/null 2>&1)
}
run_write
[ -f "$folder/out.txt" ] || yura_fail "without security.ini the write in the script's folder was refused"
printf '[%s]\nsecurity=high\n' "$folder/write.yrh" >"$work/config/yurahosi/security.ini"
run_write
[ ! -f "$folder/out.txt" ] || yura_fail "security.ini in the user's settings was not read"

[ $yura_failures -eq 0 ] && echo "the installed tree is complete"
exit $((yura_failures > 0))
