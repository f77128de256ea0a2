#!/bin/sh
# Tiled's "Play this level": runs the game on the open map (saved first by Tiled).
# Usage: play-level.sh MAP.tmj   (BUILD=<folder> picks another build than ./build)
root=$(cd "$(dirname "$0")/../.." && pwd)
game="$root/${BUILD:-build}/leapling"
[ -x "$game" ] || { echo "play-level: no game at $game: run make build first" >&2; exit 2; }
[ -n "$1" ] || { echo "usage: play-level.sh MAP.tmj" >&2; exit 2; }
exec "$game" --map "$1"
