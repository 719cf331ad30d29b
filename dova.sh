#!/usr/bin/env bash
# One entry for developers and CI: installs what is missing, builds, and runs.
#   ./dova.sh test    build and run every test
#   ./dova.sh run     build and start the application
#   ./dova.sh bench   build and run the benchmarks
#   ./dova.sh fuzz    build the fuzz targets and run each for a fixed number of runs
#   ./dova.sh screens render the windows in light and dark into build/screens/*.png
#                     (under Xvfb; names of scenes after it render only those;
#                     --list prints the name of every scene)
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" "$@"
}

case "${1:-}" in
  test)
    scripts/bootstrap.sh
    # The test programs alone: tools and benchmarks build with their commands.
    build --target dova-tests
    scripts/run-tests.sh build
    ;;
  run)
    scripts/bootstrap.sh
    # The program alone: the tests are not needed to start it.
    build --target dovacarteira
    exec build/src/App/dovacarteira "${@:2}"
    ;;
  bench)
    scripts/bootstrap.sh
    build
    for b in build/bench/dova_bench build/bench/*/*-bench; do
      [ -x "$b" ] || continue
      case "$b" in */statement-bench) continue ;; esac
      "$b"
    done
    ;;
  fuzz)
    scripts/bootstrap.sh
    scripts/fuzz.sh "${@:2}"
    ;;
  screens)
    scripts/bootstrap.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j "$jobs" --target dova-screens
    if [ "${2:-}" = "--list" ]; then
      exec env QT_QPA_PLATFORM=offscreen build/tools/screens/dova-screens --list
    fi
    # A throw-away home, so no setting, keyring or session of the user's is
    # read or written; the X server is private to this run.
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    mkdir -m 700 "$tmp/run"
    env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" \
      XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 2560x1600x24" build/tools/screens/dova-screens build/screens "${@:2}"
    ;;
  *)
    echo "usage: $0 test|run|bench|fuzz|screens" >&2
    exit 2
    ;;
esac
