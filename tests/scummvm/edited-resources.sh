#!/bin/sh
# A pic, a view and a text edited through core and saved into a game show in ScummVM as
# edited: the pic made from an image by pic-from-image and imported, every drawn pixel of the
# ego's view turned colour 5 and string 0 of text 0 rewritten by edit-resources, then room 1
# shows the pic as Wrenfield renders it, the ego in colour 5, and reads the new text.
# Usage: edited-resources.sh CLI EDIT_RESOURCES WORK_FOLDER
set -e
if [ -z "$WRENFIELD_UNDER_XVFB" ]; then
  WRENFIELD_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
CLI=$1
EDIT=$2
WORK=$3
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/interpreter.sh"
rm -rf "$WORK"
mkdir -p "$WORK"
GAME=$WORK/game
"$CLI" new-game "$GAME" --name "Edited" >/dev/null
cp "$HERE/edited-resources/rm001.sc" "$GAME/src/"
"$CLI" compile "$GAME" --all >"$WORK/compile.log" || { cat "$WORK/compile.log"; exit 1; }

# A picture of four colour bands.
convert -size 320x48 xc:'#AA0000' xc:'#0000AA' xc:'#FFFF55' xc:'#00AAAA' -append \
  -crop 320x190+0+0 +repage "$WORK/bands.png"
"$CLI" pic-from-image "$WORK/bands.png" -o "$WORK/pic.001" --palette solid >"$WORK/convert.log" 2>&1 ||
  { cat "$WORK/convert.log"; exit 1; }
"$CLI" import "$GAME" "$WORK/pic.001"
"$EDIT" "$GAME" "Edited by Wrenfield"
"$CLI" pic "$GAME" 1 --png "$WORK/wrenfield-pic.png"
ega_colours "$WORK/wrenfield-pic.png" "$WORK/pic.png"

interpreter_start "$GAME"
interpreter_wait "Entering room number [15]01" 30
grep -q "Entering room number 101" "$WORK/scummvm.log" ||
  interpreter_fail "ScummVM does not read the edited text"
# The edited pic, and on it the ego in colour 5 (magenta).
shows_edits() {
  differ=$(differing_pixels "$WORK/room.png" "$WORK/pic.png")
  ego=$(convert "$WORK/room.png" -fill black +opaque '#AA00AA' -fill white -opaque '#AA00AA' \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$differ" -lt 1500 ] && [ "$ego" -gt 40 ]
}
interpreter_until "$WORK/room.png" shows_edits 30 || interpreter_fail \
  "room 1 does not show the edits: $differ pixels differ from the pic, $ego of colour 5"
interpreter_stop
echo "room 1: $differ of 60800 pixels differ from Wrenfield's rendering of the edited pic"
echo "the ego: $ego pixels of colour 5"
echo "edited resources: pic, view and text show in ScummVM as edited"
