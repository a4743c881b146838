#!/bin/sh
# The game the guide's first-room tutorial ends with, built from a new game and the tutorial's
# files (docs/guide/tutorial) and played in ScummVM: "open door" shows text 1's entry 4 in a
# message box, and walking right through the open door reaches room 2, the riverbank.
# Usage: tutorial-game.sh CLI TUTORIAL_RESOURCES WORK_FOLDER [--build-only]
# With --build-only it stops once the game is compiled (no interpreter, no X server).
set -e
if [ "$4" != "--build-only" ] && [ -z "$WRENFIELD_UNDER_XVFB" ]; then
  WRENFIELD_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
CLI=$1
RESOURCES=$2
WORK=$3
HERE=$(cd "$(dirname "$0")" && pwd)
TUTORIAL=$HERE/../../docs/guide/tutorial
. "$HERE/interpreter.sh"
rm -rf "$WORK"
mkdir -p "$WORK"
GAME=$WORK/game

# The tutorial's steps, as the command line does them.
"$CLI" new-game "$GAME" --name "Tutorial" >/dev/null
"$CLI" view "$GAME" 1 --import-loop 0 "$TUTORIAL/door-shut.png" "$TUTORIAL/door-open.png" >/dev/null
"$CLI" rename "$GAME" view 1 Door
"$CLI" new-script "$GAME" 10 Items >/dev/null
cat "$TUTORIAL/game-additions.sh" >>"$GAME/src/game.sh"
cp "$TUTORIAL/rm001.sc" "$TUTORIAL/rm002.sc" "$TUTORIAL/Items.sc" "$GAME/src/"
"$RESOURCES" "$GAME"
# Compile all takes Items before rm002, which uses it, though the game lists it last.
"$CLI" compile "$GAME" --all >"$WORK/compile.log" || { cat "$WORK/compile.log"; exit 1; }
if [ "$4" = "--build-only" ]; then
  echo "tutorial game: built"
  exit 0
fi
"$CLI" pic "$GAME" 1 --png "$WORK/wrenfield-pic1.png"
ega_colours "$WORK/wrenfield-pic1.png" "$WORK/pic1.png"
"$CLI" pic "$GAME" 2 --png "$WORK/wrenfield-pic2.png"
ega_colours "$WORK/wrenfield-pic2.png" "$WORK/pic2.png"

interpreter_start "$GAME"
interpreter_wait "Running " 30
in_room1() { differ=$(differing_pixels "$WORK/room.png" "$WORK/pic1.png"); [ "$differ" -lt 2500 ]; }
interpreter_until "$WORK/room.png" in_room1 30 || interpreter_fail "room 1 does not show pic 1"

# "open door" answers with text 1's entry 4 in a message box; a key closes it.
interpreter_keys type --delay 60 "open door"
interpreter_keys key Return
boxed() {
  box=$(difference_box "$WORK/open.png" "$WORK/room.png")
  width=$(echo "$box" | sed 's/x.*//')
  [ "$width" -gt 60 ]
}
interpreter_until "$WORK/open.png" boxed 10 || interpreter_fail "\"open door\" opened no message box"
echo "after \"open door\": $box differs from room 1"
interpreter_keys key Return

# Through the open door to the riverbank.
interpreter_keys key Right
in_room2() { differ=$(differing_pixels "$WORK/room2.png" "$WORK/pic2.png"); [ "$differ" -lt 1500 ]; }
interpreter_until "$WORK/room2.png" in_room2 20 || interpreter_fail \
  "walking through the open door did not reach room 2 ($differ pixels differ from pic 2)"
interpreter_stop
echo "tutorial game: the door opens with a text resource's message and leads to room 2"
