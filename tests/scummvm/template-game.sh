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
sleep 3
interpreter_shot "$WORK/start.png"
ega_colours "$WORK/start.png" "$WORK/start.png"
interpreter_check

# The picture fills the screen below the ten rows of the status line; only the ego (and
# whatever stands on the picture) may differ from Wrenfield's rendering.
convert "$WORK/start.png" -crop 320x190+0+10 +repage "$WORK/start-pic.png"
differ=$(differing_pixels "$WORK/start-pic.png" "$WORK/pic.png")
echo "room 1: $differ of 60800 pixels differ from Wrenfield's rendering of pic 1"
[ "$differ" -lt 1500 ] || interpreter_fail "room 1 does not show pic 1 as Wrenfield renders it"

# The ego is what differs from the picture; it walks right on the arrow key.
before=$(difference_box "$WORK/start-pic.png" "$WORK/pic.png")
interpreter_keys key Right
sleep 1.5
interpreter_shot "$WORK/walked.png"
ega_colours "$WORK/walked.png" "$WORK/walked.png"
convert "$WORK/walked.png" -crop 320x190+0+10 +repage "$WORK/walked-pic.png"
after=$(difference_box "$WORK/walked-pic.png" "$WORK/pic.png")
x_before=$(echo "$before" | sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+.*/\1/')
x_after=$(echo "$after" | sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+.*/\1/')
echo "the ego: $before before the Right key, $after after it"
[ "$x_after" -gt $((x_before + 5)) ] || interpreter_fail "the ego did not walk right"
interpreter_keys key Right  # the same key again stops it

# "look" answers in a message box over the picture.
interpreter_keys type --delay 60 "look"
interpreter_keys key Return
sleep 1.5
interpreter_shot "$WORK/look.png"
ega_colours "$WORK/look.png" "$WORK/look.png"
convert "$WORK/look.png" -crop 320x190+0+10 +repage "$WORK/look-pic.png"
box=$(difference_box "$WORK/look-pic.png" "$WORK/pic.png")
echo "after \"look\": $box differs from the picture"
width=$(echo "$box" | sed 's/x.*//')
height=$(echo "$box" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/')
[ "$width" -gt 120 ] && [ "$height" -gt 20 ] || interpreter_fail "\"look\" opened no message box"
interpreter_stop
echo "template game: picture, walking and \"look\" as expected in ScummVM"
