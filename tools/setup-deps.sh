#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; silent when all are there.
set -euo pipefail
pkgs=(cmake ninja-build g++ make pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
      libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth tiled fonts-dejavu-core)
if [ "${LEAPLING_FUZZ:-0}" = 1 ]; then pkgs+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
