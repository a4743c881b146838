#!/bin/sh
# Builds Wrenfield and runs every test: first the core and command-line tests and the fuzz
# targets under AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test-sanitizers.sh,
# its own build in ./build-sanitize), then the whole suite (core, command line, and the windows
# offscreen). Any failure stops the run with a non-zero status; ctest's summary is the last
# line. WRENFIELD_SANITIZERS=0 leaves the sanitizer build out, for a quicker local run.
set -e
cd "$(dirname "$0")/.."
# Both builds treat warnings as errors, so none come back.
export WRENFIELD_WERROR=ON
scripts/build.sh
if [ "${WRENFIELD_SANITIZERS:-1}" != 0 ]; then
  scripts/test-sanitizers.sh
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
