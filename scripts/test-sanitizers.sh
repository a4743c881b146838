#!/bin/sh
# The second build of CI: clang with AddressSanitizer, UndefinedBehaviorSanitizer (any finding
# stops the run) and the libFuzzer instrumentation, in ./build-sanitize. It builds the core and
# command-line tests and every fuzz target (not the application, not the benchmarks), runs the
# tests, then runs each fuzz target for a few seconds over its checked-in seeds in fuzz/seeds
# (made by scripts/make-fuzz-seeds.sh), so a reader change that crashes on them fails CI.
# Last, a ThreadSanitizer build of the core runs the class browser's threaded tests.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=build-sanitize
SECONDS_PER_TARGET=${FUZZ_SECONDS:-5}
LAUNCHER=""
command -v ccache >/dev/null &&
  LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
GEN=""
command -v ninja >/dev/null && GEN="-G Ninja"
# -O1 with line tables only: a quicker build that still gives findings their source lines.
OPT="-O1 -gline-tables-only -DNDEBUG"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" $GEN $LAUNCHER -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$OPT" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$OPT" \
    -DWRENFIELD_FUZZ=ON -DWRENFIELD_BUILD_APP=OFF -DWRENFIELD_BUILD_BENCH=OFF
fi
cmake -S . -B "$BUILD" "-DWRENFIELD_WERROR=${WRENFIELD_WERROR:-OFF}" >/dev/null
TARGETS=""
for src in fuzz/fuzz_*.cpp; do TARGETS="$TARGETS $(basename "$src" .cpp)"; done
cmake --build "$BUILD" --parallel "$(nproc)" --target wrenfield-core-tests wrenfield-cli-tests \
  wrenfield-cli $TARGETS

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$BUILD/tests/wrenfield-core-tests" --gtest_brief=1
"$BUILD/tests/wrenfield-cli-tests" --gtest_brief=1

# New inputs go to a scratch folder; the checked-in seeds are only read.
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
for t in $TARGETS; do
  # A target without checked-in seeds starts from an empty corpus.
  seeds="fuzz/seeds/$t"
  [ -d "$seeds" ] || seeds=""
  # The targets that read Lisp-syntax sources also start from the project's own, read where
  # they live: the template's, the sample's and the compiler check's.
  case $t in
    fuzz_compile) seeds="$seeds data/Template/src tests/scummvm/compiler-check" ;;
    fuzz_lisp_grammar) seeds="$seeds data/Template/src data/Samples" ;;
  esac
  mkdir -p "$SCRATCH/$t"
  echo "fuzzing $t for ${SECONDS_PER_TARGET}s"
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
    "$SCRATCH/$t" $seeds 2>"$SCRATCH/$t.log" ||
    { tail -n 60 "$SCRATCH/$t.log" >&2; exit 1; }
done
# The class browser's worker thread under ThreadSanitizer: the core and its tests only, in
# ./build-tsan, made the same way.
TSAN_BUILD=build-tsan
if [ ! -f "$TSAN_BUILD/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$TSAN_BUILD" $GEN $LAUNCHER -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$OPT" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$OPT" \
    -DWRENFIELD_TSAN=ON -DWRENFIELD_BUILD_APP=OFF -DWRENFIELD_BUILD_BENCH=OFF
fi
cmake -S . -B "$TSAN_BUILD" "-DWRENFIELD_WERROR=${WRENFIELD_WERROR:-OFF}" >/dev/null
cmake --build "$TSAN_BUILD" --parallel "$(nproc)" --target wrenfield-browse-tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  "$TSAN_BUILD/tests/wrenfield-browse-tests" --gtest_brief=1

echo "sanitizer build: tests and fuzz targets passed"
