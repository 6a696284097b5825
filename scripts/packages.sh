# Debian packages the project needs to build, test and run (sourced by the other scripts).
DEDAR_PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev libqt6sql6-ibase qt6-tools-dev libqt6opengl6-dev qtkeychain-qt6-dev qt6-multimedia-dev qt6-svg-dev
  qt6-translations-l10n
  firebird3.0-server-core firebird3.0-server libfbclient2 firebird-dev firebird3.0-utils
  zlib1g-dev libxlsxwriter-dev libssl-dev
  googletest libgtest-dev libbenchmark-dev lua5.4
  fonts-liberation xvfb xdotool openbox x11-utils poppler-utils desktop-file-utils
  openssl
)

# What scripts/fuzz needs beyond them: clang and its libFuzzer and sanitizer runtimes.
DEDAR_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs the packages that are missing (those named, else DEDAR_PACKAGES); runs apt-get
# update once, only when needed.
dedar_install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${DEDAR_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The compiler cache serves the precompiled headers only with this sloppiness (their defines
# and the fresh .gch's time stamps), and serves any checkout of the tree and any build folder:
# paths are taken relative to the tree's top folder and the working folder is not hashed.
dedar_ccache_env() {
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
}

# Configures $1 with Ninja; further arguments go to cmake. DEDAR_WERROR=ON makes warnings
# errors (CI); unset, the build folder keeps what it was configured with.
dedar_configure() {
  local dir="$1"
  shift
  dedar_ccache_env
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${DEDAR_BUILD_TYPE:-RelWithDebInfo}" \
    ${DEDAR_WERROR:+-DDEDAR_WERROR="$DEDAR_WERROR"} "$@" >/dev/null
}

# Configures and builds into $1 (default: build) on all cores (DEDAR_JOBS limits them); further
# arguments go to cmake.
dedar_build() {
  local dir="${1:-build}"
  [ $# -gt 0 ] && shift
  dedar_configure "$dir" "$@"
  cmake --build "$dir" -j "${DEDAR_JOBS:-$(nproc)}"
}

# The clang build with the address and undefined-behaviour sanitizers, its libraries instrumented
# for libFuzzer: one folder serves the sanitizer suite (scripts/test --sanitize) and the fuzz
# programs (scripts/fuzz). Configures it; the caller builds what it needs.
DEDAR_SANITIZE_DIR=build-sanitize
dedar_configure_sanitize() {
  dedar_install_packages "${DEDAR_FUZZ_PACKAGES[@]}"
  local cache="$DEDAR_SANITIZE_DIR/CMakeCache.txt" fresh=()
  # A folder once configured with another compiler cannot switch: it starts afresh.
  if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:FILEPATH=.*clang++' "$cache"; then
    fresh=(--fresh)
  fi
  CC=clang CXX=clang++ dedar_configure "$DEDAR_SANITIZE_DIR" "${fresh[@]}" \
    -DDEDAR_FUZZ=ON -DDEDAR_SANITIZE=ON -DDEDAR_BENCH=OFF
}
