#!/bin/sh
# Builds Wrenfield, makes a new game from the template (once, in build/my-game) and opens
# Wrenfield on it, with ScummVM installed so that "Run game" plays it at once.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
GAME=build/my-game
[ -d "$GAME" ] || build/src/cli/wrenfield-cli new-game "$GAME" --name "My Game"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display: listing $GAME with the command-line tool instead." >&2
    exec build/src/cli/wrenfield-cli list "$GAME"
fi
exec build/src/app/wrenfield "$GAME" "$@"
