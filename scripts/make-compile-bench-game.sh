#!/bin/sh
# Makes a game of COUNT scripts (default 100) for timing a whole "compile --all": a new game
# from the template, plus rooms made with the New room text until the game has COUNT scripts.
# Time it with any whole-process timer, e.g.
#   scripts/make-compile-bench-game.sh /tmp/big && /usr/bin/time -v build/src/cli/wrenfield-cli compile /tmp/big --all
set -e
GAME=${1:?usage: make-compile-bench-game.sh GAME_FOLDER [COUNT] [CLI]}
COUNT=${2:-100}
CLI=${3:-$(dirname "$0")/../build/src/cli/wrenfield-cli}
"$CLI" new-game "$GAME" --name "Compile Bench" >/dev/null
have=$(sed -n '/^\[Script\]/,/^\[/p' "$GAME/game.ini" | grep -c '^n[0-9]*=')
room=100
while [ "$have" -lt "$COUNT" ]; do
  "$CLI" new-room "$GAME" "$room" --pic 1 >/dev/null
  room=$((room + 1))
  have=$((have + 1))
done
echo "$GAME: $have scripts"
