#!/usr/bin/env bash
# The game as one self-contained binary: every module built static (LEAPLING_STATIC_MODULES),
# no project library needed at run time, level 1-1 running headless in the game binary, and the
# recorded 1-1 win replayed by the static simulator. The tree is a packaged one (content only
# from beside the binary, here <build>/assets), so tools/install-check.sh installs from it
# without building the game a third time.
# Usage: tools/static-check.sh [--suite-passed] [BUILD_DIR] (default build-static)
#   --suite-passed  the tree's whole suite has just passed (CI), the 1-1 replay with it, so it
#                   is not played again here
set -euo pipefail
cd "$(dirname "$0")/.."
replay=yes
if [ "${1:-}" = --suite-passed ]; then
  replay=no
  shift
fi
case "${1:-}" in -*)
  echo "static-check: unknown option $1 (usage: tools/static-check.sh [--suite-passed] [BUILD_DIR])" >&2
  exit 2 ;;
esac
build=${1:-build-static}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A tree already built of static modules (CI's test tree) is used as it stands; any other is
# configured as a packaged one.
if ! grep -qx 'LEAPLING_STATIC_MODULES:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CONFIG:-RelWithDebInfo} \
    -DLEAPLING_STATIC_MODULES=ON -DLEAPLING_PACKAGED=ON >/dev/null
fi
targets=(leapling leapling-sim leapling-assets)
[ $replay = no ] || targets+=(test_replays)
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
if readelf -d "$build/leapling" | grep -E 'NEEDED.*lib(engine|game|tools)_'; then
  echo "static-check: the game binary still needs a project library" >&2
  exit 1
fi
"$build/leapling" --level 1 --frames 120 --prefs :memory: \
  --screenshot "$build/static-1-1.png" >/dev/null
if [ $replay = no ]; then
  echo "static-check: one binary runs level 1-1 ($build/static-1-1.png); its replay won in the suite"
  exit 0
fi
# The 1-1 run only: every level's run is replayed by the normal and the sanitizer suites.
(cd "$build" && ctest -R 'WinningRun.*level_1_1_win|WinningRunSave' -j "${JOBS:-3}" --output-on-failure)
echo "static-check: one binary runs level 1-1 ($build/static-1-1.png) and the replay wins"
