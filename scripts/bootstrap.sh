#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing, benchmarking and
# fuzzing need, and only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ mold clang libclang-rt-14-dev make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev
  qt6-qpa-plugins
  qtkeychain-qt6-dev libsecret-1-0
  zlib1g-dev libexpat1-dev libpam0g-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  tzdata dbus dbus-x11 gnome-keyring fonts-lato fonts-dejavu-core
  xvfb xauth
  xdg-utils desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "Missing packages and not root (no sudo): ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
