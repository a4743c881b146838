#!/bin/sh
# Retakes the pictures of the guide's tutorial (docs/guide/images): builds the tutorial's game
# as the tutorial game test does, shows Wrenfield's windows on it, and plays it in ScummVM up
# to the open door, all under xvfb-run. Look at each picture before committing it.
# Usage: tools/screenshots/guide-screenshots.sh [BUILD_FOLDER]
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
if [ -z "$WRENFIELD_UNDER_XVFB" ]; then
  WRENFIELD_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
IMAGES=$ROOT/docs/guide/images
CLI=$BUILD/src/cli/wrenfield-cli
"$ROOT/tests/scummvm/tutorial-game.sh" "$CLI" "$BUILD/tests/scummvm/tutorial-resources" \
  "$WORK/tutorial" --build-only
GAME=$WORK/tutorial/game
"$CLI" rebuild "$GAME" >/dev/null  # no older copies in the lists
QT_QPA_PLATFORM=xcb "$BUILD/tools/screenshots/wrenfield-guide-screenshots" "$GAME" "$IMAGES"

# The game in ScummVM once "open door" has opened the door: the window at twice the game's size.
. "$ROOT/tests/scummvm/interpreter.sh"
interpreter_start "$GAME"
interpreter_wait "Running " 30
sleep 3
interpreter_keys type --delay 60 "open door"
interpreter_keys key Return
sleep 2
interpreter_keys key Return
sleep 1
window=$(interpreter_window)
import -silent -window "$window" "$WORK/window.png"
convert "$WORK/window.png" -sample '640x400!' "$IMAGES/scummvm-door.png"
interpreter_stop
echo "wrote $IMAGES/scummvm-door.png"
