#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Velmora need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev libasound2-dev libx11-dev libicu-dev
  libxi-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils xvfb xauth fonts-dejavu-core fonts-liberation
  qt6-translations-l10n openbox xdotool trayer poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
