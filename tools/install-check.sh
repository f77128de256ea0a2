#!/usr/bin/env bash
# Installs the game (one static binary, a packaged build that never reads the source tree) into
# a temporary prefix and runs level 1-1 headless from there, from another folder. The tree is
# configured as tools/static-check.sh configures its own, so both may share one.
# Usage: tools/install-check.sh [BUILD_DIR] (default build-static)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-static}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A tree already built of static modules (CI's test tree) is used as it stands; any other is
# configured as a packaged one.
if ! grep -qx 'LEAPLING_STATIC_MODULES:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CONFIG:-RelWithDebInfo} \
    -DLEAPLING_STATIC_MODULES=ON -DLEAPLING_PACKAGED=ON >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target leapling leapling-assets
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/leapling share/leapling/assets/layers.json share/applications/leapling.desktop \
         share/metainfo/leapling.metainfo.xml share/doc/leapling/LICENSE \
         share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/leapling.png; do
  [ -e "$prefix/$f" ] || { echo "install-check: $f is not installed" >&2; exit 1; }
done
# The desktop entry and the AppStream metadata name the installed icon.
grep -qx 'Icon=leapling' "$prefix/share/applications/leapling.desktop" ||
  { echo "install-check: the desktop entry does not name the icon" >&2; exit 1; }
grep -q '<icon type="stock">leapling</icon>' "$prefix/share/metainfo/leapling.metainfo.xml" ||
  { echo "install-check: the AppStream metadata does not name the icon" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/leapling.desktop"
fi
(cd / && XDG_STATE_HOME="$prefix/state" "$prefix/bin/leapling" --level 1 --prefs :memory: --frames 120 \
   --screenshot "$prefix/1-1.png")
[ -s "$prefix/1-1.png" ] || { echo "install-check: no screenshot" >&2; exit 1; }
grep -q "Window:" "$prefix/state/leapling/leapling.log" ||
  { echo "install-check: the log file is missing" >&2; exit 1; }
echo "install-check: $prefix/bin/leapling runs level 1-1 from the install"
