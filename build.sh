#!/usr/bin/env bash
# Galdimere: one command to set up, build and play or test on Debian 12.
#   ./build.sh play   installs what is missing, builds and starts the game
#   ./build.sh test   installs what is missing, builds and runs every test
#   ./build.sh soak   the same set-up, then the long runs: the monkey and the bot on many seeds
#   ./build.sh setup  installs what the tests need and builds nothing
# Environment: GLD_BUILD_DIR (default build), GLD_SANITIZE=1 (AddressSanitizer + UBSan build),
#              GLD_JOBS (parallel jobs), GLD_SKIP_INSTALL=1 (do not touch packages).
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-play}"
shift || true

# What building and running the game needs.
play_packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  librsvg2-dev libcairo2-dev libpugixml-dev libfontconfig1-dev zlib1g-dev libjxr-dev
  libcurl4-openssl-dev libzip-dev
)
# What the tests, the benchmarks and the code checks add.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libvorbis-dev
  clang libclang-rt-14-dev clang-tidy clang-format xvfb xauth python3 xdotool desktop-file-utils appstream
)

# install_missing PACKAGE...: installs those of the packages that are not installed yet.
install_missing() {
  [ "${GLD_SKIP_INSTALL:-0}" = 1 ] && return 0
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build_dir="${GLD_BUILD_DIR:-build}"
jobs="${GLD_JOBS:-$(nproc)}"

# configure_and_build [CMAKE OPTION...]
configure_and_build() {
  local opts=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
  if [ "${GLD_SANITIZE:-0}" = 1 ]; then
    opts+=(-DGLD_SANITIZE=ON -DGLD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  fi
  cmake -S . -B "$build_dir" "${opts[@]}"
  cmake --build "$build_dir" -j "$jobs"
}

case "$mode" in
  play)
    install_missing "${play_packages[@]}"
    configure_and_build -DBUILD_TESTING=OFF -DGLD_BENCH=OFF
    exec "$build_dir/app/galdimere" "$@"
    ;;
  test)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    configure_and_build -DBUILD_TESTING=ON -DGLD_BENCH=ON
    export SDL_AUDIODRIVER=dummy
    if [ "${GLD_SANITIZE:-0}" = 1 ]; then
      export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
      export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer/lsan.supp:print_suppressions=0"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    fi
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
    ;;
  setup)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    ;;
  soak)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    configure_and_build -DBUILD_TESTING=ON -DGLD_BENCH=ON
    export SDL_AUDIODRIVER=dummy
    tests/soak/run.sh "$build_dir"
    ;;
  *)
    echo "usage: $0 play|test|soak|setup [args]" >&2
    exit 2
    ;;
esac
