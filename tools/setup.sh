# Shared by ./run and ./run-tests: installs the Debian packages the build needs
# (only when something is missing) and builds a tree incrementally.

YURA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What the build and the tests need from Debian.
YURA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev
  libqscintilla2-qt6-dev fonts-ipafont
  libgtest-dev
  libffi-dev
  libonig-dev
  libarchive-dev libarchive-tools p7zip-full lhasa gcab arj
  libcurl4-openssl-dev libavahi-client-dev
  libsqlite3-dev
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql unixodbc libsqliteodbc
  libx11-dev libxtst-dev
  libsdl2-mixer-dev timgm6mb-soundfont
  xvfb x11-utils
  poppler-utils
  python3-pil
  scdoc desktop-file-utils lintian
)

# What bench/run needs beside the runtime's own packages: the Tcl and Tk peers,
# Python's Tk for the window program's peer, and callgrind's instruction counts.
YURA_BENCH_PACKAGES=(tcl8.6 tk8.6 python3-tk valgrind)

# Installs what is missing of YURA_PACKAGES and of the packages named as
# arguments.
yura_ensure_packages() {
  local missing=() package
  for package in "${YURA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
    $sudo apt-get update >&2 && $sudo apt-get install -y --no-install-recommends "${missing[@]}" >&2
  fi
}

# yura_build DIR [cmake options...]: configures DIR once, then builds it.
yura_build() {
  local dir="$YURA_ROOT/build/$1"
  shift
  mkdir -p "$dir"
  if [ ! -f "$dir/build.ninja" ]; then
    # A compiler cache, when the machine has one, makes fresh trees cheap.
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$YURA_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >"$dir/configure.log" 2>&1 || {
      cat "$dir/configure.log" >&2
      return 1
    }
  fi
  cmake --build "$dir" >"$dir/build.log" 2>&1 || {
    grep -E -A5 'error|FAILED' "$dir/build.log" | head -n 80 >&2
    return 1
  }
}
