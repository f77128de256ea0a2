#!/bin/sh
# Tiled's "Check this level": the level checker's lines for the open map, in Tiled's console.
# Usage: check-level.sh MAP.tmj   (BUILD=<folder> picks another build than ./build)
root=$(cd "$(dirname "$0")/../.." && pwd)
checker="$root/${BUILD:-build}/leapling-levelcheck"
[ -x "$checker" ] || { echo "check-level: no checker at $checker: run make build first" >&2; exit 2; }
[ -n "$1" ] || { echo "usage: check-level.sh MAP.tmj" >&2; exit 2; }
exec "$checker" --root "$root/assets" "$1"
