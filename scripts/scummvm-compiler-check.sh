#!/bin/sh
# Runs the compiler check game in ScummVM: a new game from the template with the sources of
# tests/scummvm/compiler-check in place of room 1 (CheckCpp in the C++ syntax, the others in
# the Lisp syntax). Each check calls FlushResources, which
# ScummVM logs as "Entering room number N"; the numbers logged must be 100 + the number of each
# Check call of the check scripts, in the order they run, then 999 (500 + N: check N failed).
# Runs under xvfb-run by itself; the test suite runs it as the ctest entry
# interpreter-compiler-check. Usage: scummvm-compiler-check.sh [WORK_FOLDER]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "$WRENFIELD_UNDER_XVFB" ]; then
  WRENFIELD_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
CLI=${CLI:-$ROOT/build/src/cli/wrenfield-cli}
CHECKS=$ROOT/tests/scummvm/compiler-check
# The check scripts in the order their checks run.
ORDER="Checks.sc CheckVars.sc CheckCpp.scp"
WORK=${1:-$(mktemp -d)}
. "$ROOT/tests/scummvm/interpreter.sh"
GAME=$WORK/game
rm -rf "$GAME"
"$CLI" new-game "$GAME" --name "Compiler Check" >/dev/null
"$CLI" new-script "$GAME" 60 CheckLib >/dev/null
"$CLI" new-script "$GAME" 51 CheckVars >/dev/null
"$CLI" new-script "$GAME" 52 CheckCpp >/dev/null
"$CLI" new-script "$GAME" 50 Checks >/dev/null
rm "$GAME/src/CheckCpp.sc"
printf '[Language]\nCheckCpp=scp\n' >>"$GAME/game.ini"
cp "$CHECKS"/*.sc "$CHECKS"/*.scp "$GAME/src/"
# The checks' scripts first, since room 1 uses them.
"$CLI" compile "$GAME" CheckLib CheckVars CheckCpp Checks >"$WORK/compile.log" &&
  "$CLI" compile "$GAME" --all >>"$WORK/compile.log" || { cat "$WORK/compile.log"; exit 1; }
interpreter_start "$GAME"
interpreter_wait "Entering room number 999" 60
interpreter_stop
sed -n 's/.*Entering room number \([0-9]*\).*/\1/p' "$WORK/scummvm.log" >"$WORK/rooms.txt"
for script in $ORDER; do
  sed -n 's/^[[:space:]]*Check(\([0-9]*\)[ ,].*/\1/p' "$CHECKS/$script"
done | while read -r n; do echo $((100 + n)); done >"$WORK/expected.txt"
echo 999 >>"$WORK/expected.txt"
if diff -u "$WORK/expected.txt" "$WORK/rooms.txt"; then
  echo "compiler check: all $(($(wc -l <"$WORK/expected.txt") - 1)) checks passed in ScummVM"
else
  echo "compiler check: the logged numbers differ (500 + N: check N failed); see $WORK/scummvm.log"
  exit 1
fi
