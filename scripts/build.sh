#!/bin/sh
# Configures and builds Wrenfield into ./build (after installing what is missing).
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
[ -f build/CMakeCache.txt ] || cmake -S . -B build $GEN -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" "$@"
