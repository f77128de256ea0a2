#!/usr/bin/env bash
# Screenshots of level 1-1 at the window shapes players have: landscape and portrait phones,
# a 4:3 tablet, a square window, a desktop. Usage: tools/shapes.sh [BUILD_DIR] (default build);
# the pictures land in BUILD_DIR/shapes/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p "$build/shapes"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=dummy
for size in 1280x720 2400x1080 1024x768 1000x1000 720x1280; do
  "$build/leapling" --level 1 --screen "$size" --frames 90 --prefs :memory: \
    --screenshot "$build/shapes/level-1-1-$size.png"
  echo "$build/shapes/level-1-1-$size.png"
done
