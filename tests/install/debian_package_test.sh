#!/usr/bin/env bash
# Makes the Debian package with `cpack -G DEB` and checks it: its contents,
# its control fields, lintian without an error-level tag, and an install and
# removal with dpkg into an empty root (the machine's own packages are never
# touched).
# Usage: debian_package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
. "$source_dir/tests/install/testlib.sh"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack -G DEB"
  exit 1
fi
version=$(sed -n 's/^project(yurahosi VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
package=$work/package/yurahosi_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { echo "FAILED: no $package"; ls "$work/package"; exit 1; }

expected=$(yura_expected_files "$source_dir")
yura_expect_equal "the package's files" "$expected" \
  "$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort)"
yura_expect_equal "Package" "yurahosi" "$(dpkg-deb -f "$package" Package)"
yura_expect_equal "Version" "$version" "$(dpkg-deb -f "$package" Version)"
# Every package it depends on is a real package (this machine has them all).
for dependency in $(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/^ *\([^ ]*\).*/\1/'); do
  dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "install ok installed" ||
    yura_fail "the dependency $dependency is not a package of this machine"
done

lintian --fail-on error "$package" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"
  yura_fail "lintian reports an error"
}

# dpkg installs it into an empty root and removes it without a trace.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
dpkg_root() {
  dpkg --root="$root" --log=/dev/null --force-not-root --force-depends --force-script-chrootless "$@" \
    >>"$work/dpkg.log" 2>&1
}
dpkg_root -i "$package" || { cat "$work/dpkg.log"; yura_fail "dpkg -i"; }
yura_expect_equal "the files dpkg installed" "$expected" \
  "$(cd "$root/usr" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
dpkg_root -r yurahosi || { cat "$work/dpkg.log"; yura_fail "dpkg -r"; }
yura_expect_equal "what dpkg -r left" "" "$(find "$root" -path "$root/var" -prune -o ! -type d -print)"
[ ! -e "$root/usr/share/yurahosi" ] || yura_fail "dpkg -r left share/yurahosi"

[ $yura_failures -eq 0 ] && echo "the Debian package is sound"
exit $((yura_failures > 0))
