#!/bin/sh
# Configures and builds Wrenfield into ./build (after installing what is missing).
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
# WRENFIELD_WERROR=ON (test.sh sets it) makes every warning an error.
WERROR="-DWRENFIELD_WERROR=${WRENFIELD_WERROR:-OFF}"
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build "$WERROR" >/dev/null
else
  cmake -S . -B build $GEN -DCMAKE_BUILD_TYPE=RelWithDebInfo "$WERROR"
fi
cmake --build build --parallel "$(nproc)" "$@"
