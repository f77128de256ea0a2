#!/usr/bin/env bash
# Pictures of the screens outside the levels, taken by the headless simulator: the main menu,
# the level map at two zoom levels, the pet shop, and the house video (the rewarded video of
# builds without an advertising library, opened from the game-over panel of level 1-1).
# Usage: tools/menu-screenshots.sh [BUILD_DIR] [OUT_DIR] [WIDTHxHEIGHT]
set -euo pipefail
build=${1:-build}
out=${2:-$build/screenshots}
screen=${3:-1920x1080}
sim="$build/leapling-sim"
[ -x "$sim" ] || { echo "menu-screenshots: no simulator at $sim (run make build)" >&2; exit 2; }
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
script=$(mktemp -d)
trap 'rm -rf "$script"' EXIT
shot() {  # name scene frames [script lines...]
  local name=$1 scene=$2 frames=$3
  shift 3
  printf '%s\n' "$@" > "$script/$name.replay"
  "$sim" --scene "$scene" --seed 1 --pref Coin_=740 --pref UNBLOCK_LEVEL_=6 --screen "$screen" \
    --frames "$frames" --input "$script/$name.replay" --screenshot "$out/$name.png" --quiet
  echo "$out/$name.png"
}
shot menu MainMenu 40 "0 axis Horizontal 0"
shot map MapSelect 40 "0 axis Horizontal 0"
shot map-zoomed MapSelect 40 "10 wheel 1" "12 wheel 1" "14 wheel 0.5"
shot shop MapSelect 60 "20 click ButtonShop" "40 click ButtonBuy3"
# The house video: Play, level 1-1, run into the first walker, then revive by video.
shot house-video MainMenu 700 "5 click ButtonPlay" "130 click ButtonLevel1" \
  "200 axis Horizontal 1" "560 click ButtonAdsReward"
