#!/usr/bin/env bash
# Runs every test of a build folder inside a private D-Bus session with an
# unlocked gnome-keyring, so the keychain store meets a real Secret Service
# (a CI machine has no session bus of its own).
set -euo pipefail
dir=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

exec dbus-run-session -- bash -c '
  set -euo pipefail
  export HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  # An empty password would make the daemon prompt, which fails headless.
  echo -n ci | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  export DOVA_KEYRING_REQUIRED=1
  ctest --test-dir "$1" --output-on-failure -j "$2" --timeout 120
' bash "$dir" "$jobs"
