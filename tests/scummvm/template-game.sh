#!/bin/sh
# The template game as a player meets it in ScummVM: new-game and compile --all, then room 1
# shows its picture as Wrenfield renders it, the ego walks right on the arrow key, and typing
# "look" opens a message box. Usage: template-game.sh CLI WORK_FOLDER
set -e
if [ -z "$WRENFIELD_UNDER_XVFB" ]; then
  WRENFIELD_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
CLI=$1
WORK=$2
. "$(dirname "$0")/interpreter.sh"
rm -rf "$WORK"
mkdir -p "$WORK"
GAME=$WORK/game
"$CLI" new-game "$GAME" --name "Template" >/dev/null
"$CLI" compile "$GAME" --all >"$WORK/compile.log" || { cat "$WORK/compile.log"; exit 1; }
"$CLI" pic "$GAME" 1 --png "$WORK/wrenfield-pic.png"
ega_colours "$WORK/wrenfield-pic.png" "$WORK/pic.png"

interpreter_start "$GAME"
interpreter_wait "Running " 30

# The picture fills the screen below the status line; only the ego, once it stands on the
# picture, may differ from Wrenfield's rendering.
shows_pic() {
  differ=$(differing_pixels "$WORK/start.png" "$WORK/pic.png")
  [ "$differ" -gt 20 ] && [ "$differ" -lt 1500 ]
}
interpreter_until "$WORK/start.png" shows_pic 30 ||
  interpreter_fail "room 1 does not show pic 1 as Wrenfield renders it ($differ pixels differ)"
echo "room 1: $differ of 60800 pixels differ from Wrenfield's rendering of pic 1"

# The ego is what differs from the picture; it walks right on the arrow key.
left_of() { difference_box "$1" "$WORK/pic.png" | sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+.*/\1/'; }
before=$(left_of "$WORK/start.png")
interpreter_keys key Right
walked() { after=$(left_of "$WORK/walked.png"); [ "$after" -gt $((before + 10)) ]; }
interpreter_until "$WORK/walked.png" walked 10 || interpreter_fail "the ego did not walk right"
echo "the ego: from x $before to x $after after the Right key"
interpreter_keys key Right  # the same key again stops it

# "look" answers in a message box over the picture.
interpreter_keys type --delay 60 "look"
interpreter_keys key Return
boxed() {
  box=$(difference_box "$WORK/look.png" "$WORK/pic.png")
  width=$(echo "$box" | sed 's/x.*//')
  height=$(echo "$box" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/')
  [ "$width" -gt 120 ] && [ "$height" -gt 20 ]
}
interpreter_until "$WORK/look.png" boxed 10 || interpreter_fail "\"look\" opened no message box"
echo "after \"look\": $box differs from the picture"
interpreter_stop
echo "template game: picture, walking and \"look\" as expected in ScummVM"
