#!/usr/bin/env bash
# Runs every test of a build folder inside a private D-Bus session with an
# unlocked gnome-keyring, so the keychain store meets a real Secret Service
# (a CI machine has no session bus of its own).
#
# The suite runs twice: with TZ=UTC, then with the user's zone in Asia/Tokyo
# (DOVA_TESTE_TZ, read by the test main), far from both UTC and São Paulo, so
# the rules that use the user's own zone meet a day that differs from both.
set -euo pipefail
dir=${1:-build}
# Twice the cores: most of a widget test's time is its event loop waiting.
jobs=$(( 2 * $(nproc 2>/dev/null || echo 1) ))

exec dbus-run-session -- bash -c '
  set -euo pipefail
  export HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  # An empty password would make the daemon prompt, which fails headless.
  echo -n ci | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  export DOVA_KEYRING_REQUIRED=1
  echo "== tests, TZ=UTC"
  ctest --test-dir "$1" --output-on-failure -j "$2" --timeout 120
  echo "== tests again, TZ=Asia/Tokyo"
  DOVA_TESTE_TZ=Asia/Tokyo ctest --test-dir "$1" --output-on-failure -j "$2" --timeout 120
' bash "$dir" "$jobs"
