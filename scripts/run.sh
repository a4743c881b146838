#!/bin/sh
# Builds Wrenfield and opens it on the bundled sample game.
set -e
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display: listing the sample game with the command-line tool instead." >&2
    exec build/src/cli/wrenfield-cli list build/sample-game
fi
exec build/src/app/wrenfield build/sample-game "$@"
