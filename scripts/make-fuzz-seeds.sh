#!/bin/sh
# Makes the checked-in seed corpus of the fuzz targets (fuzz/seeds/TARGET/) with the project's
# own writers: the sample game made by core's writer, a new game made from the template and
# compiled (its sources, compiled scripts, object files, said strings and tables),
# wrenfield-cli's dump, export and encode-bmp, and make-fuzz-seeds (compressed streams from the
# tests' encoders, a 256-colour pic, views with mirrored and empty loops, pic clipboard bytes;
# each checked against the decoder it feeds). Run after a build:
# scripts/make-fuzz-seeds.sh [BUILD_DIR]. Targets without seeds here start from an empty
# corpus.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
CLI="$BUILD/src/cli/wrenfield-cli"
GAME=$(mktemp -d)
WORK=$(mktemp -d)
TEMPLATE=$(mktemp -d)
trap 'rm -rf "$GAME" "$WORK" "$TEMPLATE"' EXIT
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
# The template game as a user has it after compile --all.
NEW="$TEMPLATE/game"
"$CLI" new-game "$NEW" --name "Seeds" >/dev/null
"$CLI" compile "$NEW" --all >/dev/null
# (The compiler and Lisp grammar targets read the sources where they live: see
# scripts/test-sanitizers.sh.)
for f in "$NEW"/src/*.sc tests/scummvm/compiler-check/*.sc; do
  # The converter target: a first byte of 0 reads the rest as a .sc file.
  { printf '\000'; cat "$f"; } | seed fuzz_source_conversion "$(basename "$f")"
done
for f in "$NEW"/src/*.sco; do
  seed fuzz_object_file "$(basename "$f")" <"$f"
  seed fuzz_object_file_names "$(basename "$f")" <"$f"
done
"$CLI" list "$NEW" script | cut -f2 | sed "s/^0*//; s/^$/0/" | sort -un | while read -r n; do
  "$CLI" dump "$NEW" script "$n" | seed fuzz_script "template-script-$n"
done
"$CLI" dump "$NEW" vocab 0 | seed fuzz_vocab template-parser-vocab
# Every said string of the template's rooms and the check game, one per seed.
grep -oh "'[]a-z/,&()<>#[]*'" "$NEW"/src/*.sc tests/scummvm/compiler-check/*.sc | tr -d "'" | sort -u |
  while read -r said; do
    printf '%s' "$said" | seed fuzz_said "$(printf '%s' "$said" | tr -c 'a-z0-9' '_')"
  done
# The species target's layout: the class table's length as a little-endian word, the table,
# then a class script (Obj's, script 999).
"$CLI" dump "$NEW" vocab 996 >"$WORK/classes"
classes_size=$(wc -c <"$WORK/classes")
{
  printf "\\$(printf %03o $((classes_size & 255)))\\$(printf %03o $((classes_size >> 8)))"
  cat "$WORK/classes"
  "$CLI" dump "$NEW" script 999
} | seed fuzz_species_table template-classes-and-obj
printf '%s' "/home/ann/games/Quest/resource.map" | seed fuzz_game_path map-path
printf '%s' "/home/ann/games/Quest" | seed fuzz_game_path game-folder
printf '%s' "~/games/quest/RESOURCE.MAP" | seed fuzz_game_path home-relative
"$BUILD/tools/fuzz-seeds/make-fuzz-seeds" "$SEEDS"
echo "seeds written to $SEEDS"
