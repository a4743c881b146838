#!/bin/sh
# Builds Wrenfield and runs every test (core, command line, and the windows offscreen).
set -e
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
