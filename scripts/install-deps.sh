#!/bin/sh
# Installs every Debian package Wrenfield needs to build, test and run.
# Runs as root (or through sudo when it is available). Safe to run again.
# ScummVM is the interpreter "Run game" starts; the interpreter tests also drive it with
# xdotool and compare its screen with ImageMagick.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libqscintilla2-qt6-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libstb-dev
  fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev clang-format
  scummvm xdotool imagemagick"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
