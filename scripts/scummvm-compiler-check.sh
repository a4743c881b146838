#!/bin/sh
# Runs the compiler check game in ScummVM: a new game from the template with the sources of
# tests/scummvm/compiler-check in place of room 1. Each check of Checks.sc calls FlushResources,
# which ScummVM logs as "Entering room number N" with -d 1 --debugflags=Room; the numbers
# logged must be 100 + the number of each Check call in Checks.sc, in order, then 999. Needs scummvm and xvfb-run (not part of the test
# suite, since ScummVM is optional). Usage: scummvm-compiler-check.sh [WORK_FOLDER]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CLI=${CLI:-$ROOT/build/src/cli/wrenfield-cli}
SCUMMVM=${SCUMMVM:-$(command -v scummvm || echo /usr/games/scummvm)}
CHECKS=$ROOT/tests/scummvm/compiler-check
WORK=${1:-$(mktemp -d)}
GAME=$WORK/game
rm -rf "$GAME"
"$CLI" new-game "$GAME" --name "Compiler Check" >/dev/null
"$CLI" new-script "$GAME" 60 CheckLib >/dev/null
"$CLI" new-script "$GAME" 50 Checks >/dev/null
cp "$CHECKS"/*.sc "$GAME/src/"
# The checks' scripts first, since room 1 uses them.
"$CLI" compile "$GAME" CheckLib Checks >"$WORK/compile.log"
"$CLI" compile "$GAME" --all >>"$WORK/compile.log" || { cat "$WORK/compile.log"; exit 1; }
SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 800x600x24" \
  "$SCUMMVM" -d 1 --debugflags=Room -p "$GAME" --auto-detect \
  >"$WORK/scummvm.log" 2>&1 || true
sed -n 's/.*Entering room number \([0-9]*\).*/\1/p' "$WORK/scummvm.log" >"$WORK/rooms.txt"
{
  sed -n 's/^[[:space:]]*Check(\([0-9]*\) .*/\1/p' "$CHECKS/Checks.sc" | while read -r n; do
    echo $((100 + n))
  done
  echo 999
} >"$WORK/expected.txt"
if diff -u "$WORK/expected.txt" "$WORK/rooms.txt"; then
  echo "compiler check: all $(($(wc -l <"$WORK/expected.txt") - 1)) checks passed in ScummVM"
else
  echo "compiler check: the logged numbers differ (500 + N: check N failed); see $WORK/scummvm.log"
  exit 1
fi
