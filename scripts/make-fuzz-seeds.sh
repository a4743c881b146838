#!/bin/sh
# Makes the checked-in seed corpus of the fuzz targets (fuzz/seeds/TARGET/) with the project's
# own writers: the sample game made by core's writer, wrenfield-cli's dump, export and
# encode-bmp, and make-fuzz-seeds (compressed streams from the tests' encoders, a 256-colour
# pic, views with mirrored and empty loops; each checked against the decoder it feeds). Run
# after a build: scripts/make-fuzz-seeds.sh [BUILD_DIR]. Targets without seeds here start
# from an empty corpus.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
CLI="$BUILD/src/cli/wrenfield-cli"
GAME=$(mktemp -d)
WORK=$(mktemp -d)
trap 'rm -rf "$GAME" "$WORK"' EXIT
"$BUILD/tools/sample-game/make-sample-game" "$GAME" >/dev/null
SEEDS=fuzz/seeds
mkdir -p "$SEEDS"

seed() {  # seed TARGET NAME: the file's contents come from stdin
  mkdir -p "$SEEDS/$1"
  cat >"$SEEDS/$1/$2"
}

"$CLI" dump "$GAME" view 0 | seed fuzz_view ego-view
"$CLI" dump "$GAME" pic 1 | seed fuzz_pic meadow-pic
"$CLI" dump "$GAME" font 0 | seed fuzz_font small-font
"$CLI" dump "$GAME" cursor 0 | seed fuzz_cursor arrow-cursor
"$CLI" dump "$GAME" text 0 | seed fuzz_text intro-text
"$CLI" dump "$GAME" text 1 | seed fuzz_text inventory-text
"$CLI" dump "$GAME" vocab 0 | seed fuzz_vocab parser-vocab
"$CLI" dump "$GAME" vocab 997 | seed fuzz_name_list selectors
"$CLI" dump "$GAME" vocab 999 | seed fuzz_name_list kernels

for r in "view 0" "pic 1" "font 0" "cursor 0" "text 0" "vocab 0"; do
  set -- $r
  "$CLI" export "$GAME" "$1" "$2" -o "$WORK" >/dev/null
done
for f in "$WORK"/*.*; do seed fuzz_resource_file "$(basename "$f")" <"$f"; done
"$CLI" encode-bmp "$WORK/view.000" -o "$WORK/view.bmp" >/dev/null
"$CLI" encode-bmp "$WORK/text.000" -o "$WORK/text.bmp" >/dev/null
seed fuzz_encoded_bitmap view-bmp <"$WORK/view.bmp"
seed fuzz_encoded_bitmap text-bmp <"$WORK/text.bmp"

seed fuzz_game_ini sample-game-ini <"$GAME/game.ini"
{ cat "$GAME/game.ini"; printf '[Language]\nMain=scp\n[Script]\nn012=Rm12\nn013=../up\n'; } |
  seed fuzz_game_ini languages-and-unsafe-names

# The map-walk target's layout: byte 0 = packages - 1, a 3-byte map length, then per package
# its number and 3-byte length, then the files, then game.ini.
le3() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $((($1 >> 8) & 255)))\\$(printf %03o $((($1 >> 16) & 255)))"; }
map_size=$(wc -c <"$GAME/resource.map")
package_size=$(wc -c <"$GAME/resource.001")
{
  printf '\000'; le3 "$map_size"; printf '\001'; le3 "$package_size"
  cat "$GAME/resource.map" "$GAME/resource.001" "$GAME/game.ini"
} | seed fuzz_resource_map sample-game
"$BUILD/tools/fuzz-seeds/make-fuzz-seeds" "$SEEDS"
echo "seeds written to $SEEDS"
